// The texture set: board planes, extra meshes, the interior part, the
// drive train's files, cabin-door variants and texture filters.
#include "BusTestSupport.h"

using namespace zw;
using namespace bustest;

namespace {

// Before each test, writes a body with four cabin-door leaves, two extra models in the Set folder
// and a description, then loads the bus. Each test then reads the texture set with its own
// desc.ts1 file, or with none.
class TextureSet : public BusFolder {
  protected:
    void SetUp() override {
        BusFolder::SetUp();
        ModelBuilder m;
        m.Box("body");
        // The four dkier leaves are what the cabin-door test expects to find moved out of the main
        // model into CabinDoorParts 1 to 4.
        for (const char* n : {"dkier1_1", "dkier1_2", "dkier2_1", "dkier2_2"})
            m.Leaf(n, -1.25f, 7, 7.5f);
        Model("model/Test/body.3ds", m);
        Model("model/Test/Set/klima.3ds", ModelBuilder().Box("klima"));
        Model("model/Test/Set/oslona.3ds", ModelBuilder().Box("oslona"));
        Description("MO \"body.3ds\"\nO1 6\nTY AR\nMB \"body.3ds\"\n");
        NewBus();
        EXPECT_EQ(Load(), "");
    }
    // Turns an exception from reading the set into its message, so an empty string means the set
    // was read without throwing.
    std::string ReadSet() {
        try {
            bus->WczytajTeksture("Test", "Set");
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    // True only if every material in the model, tyre and lamp libraries uses nearest filtering for
    // both minification and magnification.
    bool AllNearest() const {
        for (const MaterialLibrary* lib : {&bus->ModelLibrary, &bus->TyreLibrary, &bus->LampLibrary})
            for (size_t i = 0; i < lib->Count(); ++i)
                if (lib->At(i)->MinFilter() != TextureFilter::Nearest ||
                    lib->At(i)->MagFilter() != TextureFilter::Nearest)
                    return false;
        // An empty model library counts as false, so a set that loaded no materials cannot pass by
        // default.
        return bus->ModelLibrary.Count() > 0;
    }
};

} // namespace

TEST_F(TextureSet, BoardsExtrasInteriorAndGearbox) {
    Fixture("extras.ts1", "model/Test/Set/desc.ts1");
    EXPECT_EQ(ReadSet(), "");
    tbusz& b = *bus;
    EXPECT_EQ(b.BoardHolders[1]->Position(), (Vec3{0, 8.62f, 2.66f}));
    EXPECT_FLOAT_EQ(b.BoardPlanes[1]->Width(), 1.90f);
    EXPECT_FLOAT_EQ(b.BoardPlanes[1]->TurnAngle(), 180);
    EXPECT_TRUE(b.BoardPlanes[1]->Mat().Own().TextureEnabled());
    ASSERT_EQ(b.ExtraCount, 2);
    EXPECT_EQ(b.Extras[1].Holder->Parent(), b.BodyNode);
    EXPECT_EQ(b.Extras[2].Holder->Parent(), b.TrailerBody);
    EXPECT_FLOAT_EQ(b.Extras[1].Holder->RollAngle(), 15);
    EXPECT_NE(b.Extras[1].Library, b.Extras[2].Library);
    EXPECT_EQ(b.ExtraLibrary, b.Extras[2].Library);
    EXPECT_EQ(b.Extras[1].Mesh->ObjectCount(), 1u);
    ASSERT_NE(b.InteriorPart, nullptr);
    EXPECT_EQ(b.InteriorPart->Position(), (Vec3{-1.16f, 7.85f, 2.52f}));
    EXPECT_FLOAT_EQ(b.InteriorSteps, 25);
    EXPECT_EQ(b.Naped.GearCount, 4); // city4.gbx
    // Log entries give the path with backslashes and the line number in brackets, followed by the
    // line itself.
    EXPECT_TRUE(Logged("model\\Test\\Set\\desc.ts1[1]:WP 0,8.62,2.66,1.90,0.19,90,0,0...ok"));
    // A refused EX or IN line is logged as ignored and the reading goes on.
    EXPECT_TRUE(
        Logged("model\\Test\\Set\\desc.ts1[4]:EX 3,0,0,0,0,klima.3ds <- ignored: part must be 1 or 2"));
    EXPECT_TRUE(
        Logged("model\\Test\\Set\\desc.ts1[6]:IN 4,0,0,0,0,25,oslona.3ds <- ignored: part must be 1 or 2"));
    EXPECT_TRUE(Logged("ex x0"));
    EXPECT_TRUE(Logged("ex_y-1.20"));
    EXPECT_TRUE(Logged("wtex - ok"));
}

// Even with no lines, the set splits the cabin-door leaves into their four parts and sets the
// filters.
TEST_F(TextureSet, AnEmptySetStillGetsCabinDoorsAndNearestFilters) {
    Text("model/Test/Set/desc.ts1", "");
    EXPECT_EQ(ReadSet(), "");
    tbusz& b = *bus;
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(b.CabinDoorParts[size_t(i)]->ObjectCount(), 1u) << i;
    EXPECT_EQ(b.MainModel->IndexOf("dkier1_1"), -1);
    // Variant 1 shows first; 3 switches.
    EXPECT_EQ(b.CabinDoor, 2);
    EXPECT_TRUE(b.CabinDoorParts[1]->Visible());
    EXPECT_FALSE(b.CabinDoorParts[3]->Visible());
    b.UstawKabine(3);
    EXPECT_EQ(b.CabinDoor, 1);
    EXPECT_FALSE(b.CabinDoorParts[2]->Visible());
    EXPECT_TRUE(b.CabinDoorParts[4]->Visible());
    EXPECT_EQ(b.CabinDoorParts[2]->Mat().LibMaterialName(), "glass");
    EXPECT_TRUE(AllNearest());
}

// No desc.ts1 is written, so reading fails, yet the cabin doors and filters must already be in
// place. The wtex success line must not be logged.
TEST_F(TextureSet, AMissingSetRaisesAfterTheCabinDoorsAndFilters) {
    std::string error = ReadSet();
    EXPECT_NE(error, "");
    EXPECT_EQ(bus->CabinDoorParts[1]->ObjectCount(), 1u);
    EXPECT_TRUE(AllNearest());
    EXPECT_FALSE(Logged("wtex - ok"));
}

// The gearbox file is missing: reading throws, GearCount keeps 5, and the cabin doors are still
// built.
TEST_F(TextureSet, AMissingGearboxRaisesButTheSetIsFinished) {
    Text("model/Test/Set/desc.ts1", "GB \"none.gbx\"\nWT 0,-3,2.5,0.5,0.2,-90,0,0\n");
    bus->Mipmapping = true;
    EXPECT_NE(ReadSet(), "");
    EXPECT_EQ(bus->Naped.GearCount, 5);
    EXPECT_EQ(bus->CabinDoorParts[3]->ObjectCount(), 1u);
    EXPECT_FALSE(AllNearest()); // mipmapping keeps the filters
}
