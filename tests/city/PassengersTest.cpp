// The waiting passengers: figures on a platform and around a stop, how many
// are shown, and figures whose models could not be read.
#include "city/tobywatele.h"
#include "util/Paths.h"
#include "util/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace zw {
namespace {

// Seeding 7 before Wczytaj gives every test the same random sequence, so the scatters checked
// below land the same way on every run.
struct Waiting {
    std::unique_ptr<SceneNode> root = MakeNode<SceneNode>("srsw");
    tobywatele o; // with or without figure models on disk: the figures exist
    Waiting() {
        RandomSeed(7);
        // Parent is set before Wczytaj because the loaded Group is expected to hang directly under
        // root.
        o.Parent = root.get();
        o.Wczytaj();
    }
};

TEST(Passengers, FiguresExistWhenTheirModelsCannotBeRead) {
    Waiting w;
    ASSERT_NE(w.o.Group, nullptr);
    EXPECT_EQ(w.o.Group->Parent(), w.root.get());
    // Figures are numbered from 1 to kFigures; slot 0 is not one of them and is not checked.
    for (int f = 1; f <= tobywatele::kFigures; ++f)
        ASSERT_NE(w.o.Figures[size_t(f)], nullptr);
    // Masters are the standing models 0, 2, 4, 6; seats ask for any of the eight.
    std::set<SceneNode*> masters;
    for (int f = 1; f <= tobywatele::kFigures; ++f)
        masters.insert(w.o.Figures[size_t(f)]->Master());
    // Every figure, seated or standing, must copy one of the standing models 0, 2, 4 or 6, never
    // an odd-numbered one.
    for (SceneNode* m : masters) {
        bool standing = m == w.o.Figure(0) || m == w.o.Figure(2) || m == w.o.Figure(4) || m == w.o.Figure(6);
        EXPECT_TRUE(standing);
    }
    // Figure takes indices 0 to 7 only, and anything outside that range gives nullptr rather than
    // a model.
    EXPECT_NE(w.o.Figure(7), nullptr);
    EXPECT_EQ(w.o.Figure(8), nullptr);
    EXPECT_EQ(w.o.Figure(-1), nullptr);
}

TEST(Passengers, PlatformScatterStaysInsideTheRectangle) {
    Waiting w;
    // A 2 by 0.5 rectangle centred on the origin, so x must fall in [-1, 1) and z in [-0.25,
    // 0.25), all on the ground.
    w.o.RozstawProstokat(2, 0.5);
    std::set<std::pair<float, float>> places;
    for (int f = 1; f <= tobywatele::kFigures; ++f) {
        Vec3 p = w.o.Figures[size_t(f)]->Position();
        EXPECT_GE(p.x, -1.0f);
        EXPECT_LT(p.x, 1.0f);
        EXPECT_GE(p.z, -0.25f);
        EXPECT_LT(p.z, 0.25f);
        EXPECT_EQ(p.y, 0.0f);
        places.insert({p.x, p.z});
    }
    // Requiring more than 50 distinct spots catches a scatter that piles the figures onto a few
    // places.
    EXPECT_GT(places.size(), 50u);
    Vec3 before = w.o.Figures[1]->Position();
    w.o.RozstawProstokat(2, 0.5);
    Vec3 again = w.o.Figures[1]->Position();
    // Two re-scatters are compared, so a single draw that happens to repeat a position does not
    // fail the test.
    bool moved = before.x != again.x || before.z != again.z;
    Vec3 before2 = w.o.Figures[2]->Position();
    w.o.RozstawProstokat(2, 0.5);
    moved = moved || before2.x != w.o.Figures[2]->Position().x;
    EXPECT_TRUE(moved);
}

TEST(Passengers, DiscScatterStandsAtWholeMetresWithinAThird) {
    struct Case {
        double radius;
        int maxDistance;
    } cases[] = {{7, 1}, {1.5, 0}, {30, 9}};
    for (const Case& c : cases) {
        Waiting w;
        w.o.Radius = c.radius;
        w.o.RozstawKolo();
        for (int f = 1; f <= tobywatele::kFigures; ++f) {
            Vec3 p = w.o.Figures[size_t(f)]->Position();
            double d = std::hypot(p.x, p.z);
            EXPECT_NEAR(d, std::round(d), 1e-4) << c.radius;
            EXPECT_LE(d, c.maxDistance + 1e-4) << c.radius;
        }
    }
}

TEST(Passengers, ShowsAsManyAsWait) {
    struct Case {
        int count, shown;
    } cases[] = {{0, 0}, {5, 5}, {100, 100}, {250, 100}, {-3, 0}};
    // One Waiting is shared by every case, so Pokaz must also hide figures left visible by the
    // previous count; for example, 250 is followed by -3, which must show none.
    Waiting w;
    for (const Case& c : cases) {
        w.o.Count = c.count;
        w.o.Pokaz();
        int visible = 0;
        for (int f = 1; f <= tobywatele::kFigures; ++f)
            visible += w.o.Figures[size_t(f)]->Visible() ? 1 : 0;
        EXPECT_EQ(visible, c.shown) << c.count;
        // Figure 1 is shown whenever anybody waits at all.
        EXPECT_TRUE(w.o.Figures[1]->Visible() == (c.shown >= 1));
    }
}

} // namespace
} // namespace zw
