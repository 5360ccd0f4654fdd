// A traffic frame allocates nothing: counted through the program's operator new.
#include "TrafficTestSupport.h"

#include "platform/scene/Scene.h"
#include "traffic/TrafficFrame.h"
#include "traffic/tpoje.h"
#include "util/JsonWriter.h"
#include "util/Paths.h"
#include "util/Random.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if !defined(__SANITIZE_ADDRESS__)
namespace {
// Every call of the replacement operator new below adds one to this count. The test compares it
// before and after its frames, so relaxed ordering is enough.
std::atomic<long> g_allocations{0};
}
// A size of 0 asks malloc for 1 byte, so a zero-size request still gets a non-null pointer. A
// failed malloc throws bad_alloc, as operator new must.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized delete is replaced too, so that form also hands memory back to free.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

TEST(TrafficFrame, RuszAndItsTraceAllocateNothing) {
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizer the counting operators above are compiled out, so there is nothing to
    // count.
    GTEST_SKIP() << "the sanitizer keeps its own operator new";
#else
    zw::SetAppDir(ZW_GAME_DIR);
    zw::Scene scene;
    zw::SceneNode* trbaza = scene.Root().Add<zw::SceneNode>("trbaza");
    zw::SetTrafficFrame(*trbaza);
    zw::tpoje traffic;
    traffic.Parent = trbaza;
    traffic.WczytajRuch("Tralnik_101-1_DP_4.33-13.27");
    ASSERT_EQ(traffic.VehicleCount, 14);
    zw::RandomSeed(9);
    zw::JsonWriter w;
    auto frame = [&](double dt) {
        traffic.Rusz(dt);
        w.Clear();
        w.BeginObject();
        traffic.TraceFields(w);
        w.EndObject();
    };
    // Ten warm-up frames come before the count starts.
    for (int f = 0; f < 10; ++f)
        frame(0.02);
    long before = g_allocations.load();
    for (int f = 0; f < 2000; ++f)
        frame(f % 500 == 0 ? 3.0 : 0.02);
    EXPECT_EQ(g_allocations.load() - before, 0);
#endif
}
