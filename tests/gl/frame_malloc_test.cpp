// What the program's own per-frame code allocates, counted where every allocation ends:
// malloc and its kin (operator new and the standard containers call them too), on this
// thread, while the frames run. The GL driver is not the program's code, and Mesa's
// allocates as it pleases, so its entry points are swapped for ones that do nothing while
// the frames run: what is counted is the frame composition (both the primary's frame and
// another monitor's, at its own size), the sky drawable with its uniforms and location
// lookups, the frame pacer and the other monitors' schedule. glibc only: the counting
// replaces glibc's malloc in this program.
#include "app/frame_pacer.h"
#include "app/monitor_schedule.h"
#include "render/gl_entry_points.h"
#include "render/shader_inputs.h"
#include "scene/galaxy_clock.h"
#include "scene/scene.h"
#include "scene/window_size.h"
#include "tests/support/gl_test_context.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <type_traits>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;

void count() {
    if (counting) ++allocations;
}

}  // namespace

extern "C" {
void* malloc(std::size_t size) noexcept {
    count();
    return __libc_malloc(size);
}
void* calloc(std::size_t number, std::size_t size) noexcept {
    count();
    return __libc_calloc(number, size);
}
void* realloc(void* pointer, std::size_t size) noexcept {
    count();
    return __libc_realloc(pointer, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    count();
    *out = __libc_memalign(alignment, size);
    return *out != nullptr ? 0 : 12;  // ENOMEM
}
void free(void* pointer) noexcept { __libc_free(pointer); }
}

namespace {

template <typename Result, typename... Arguments>
Result doNothing(Arguments...) {
    if constexpr (!std::is_void_v<Result>) return Result{};
}

template <typename Result, typename... Arguments>
void replaceWithNothing(Result (*&slot)(Arguments...)) {
    slot = &doNothing<Result, Arguments...>;
}

// While it lives, every GL call of the program does nothing.
class DriverLeftOut {
public:
    DriverLeftOut() : saved_(gl) {
        forEachEntryPoint(gl, [](auto& slot, const char*, EntryPointNeed) { replaceWithNothing(slot); });
    }
    ~DriverLeftOut() { gl = saved_; }

private:
    GlEntryPoints saved_;
};

TEST(FrameAllocations, TheProgramsOwnPerFrameCodeAllocatesNothing) {
    GlTestContext context(320, 240);
    windowSize.set(320, 240);
    setupScene();
    WindowSize otherMonitor;
    otherMonitor.set(1280, 1024);
    FramePacer pacer(60);
    MonitorSchedule schedule;
    schedule.reset(2);
    // The first frame fills the location caches, as the saver's first frame does.
    shaderInputs->setTime(0.0f);
    drawFrame();
    drawFrame(otherMonitor);

    DriverLeftOut driverLeftOut;
    counting = true;
    for (int frame = 1; frame <= 100; ++frame) {
        const double now = frame / 60.0;
        shaderInputs->setTime(galaxyTime(now));
        drawFrame();
        const double nextFrame = pacer.nextFrameAfterSwap(now);
        for (std::size_t step = 0; step < 2; ++step) {
            const std::size_t window = schedule.windowAt(step);
            if (schedule.due(window, nextFrame - now)) {
                drawFrame(otherMonitor);
                schedule.drawn(window, 0.004);
            } else {
                schedule.skipped(window);
            }
        }
        schedule.nextTurn();
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
}

// The counting itself: a test that counts nothing would pass whatever the frame did.
TEST(FrameAllocations, CountingSeesAnAllocationOfAnyKind) {
    // Kept in a volatile, so that the compiler cannot leave the allocations out.
    static void* volatile kept = nullptr;
    counting = true;
    allocations = 0;
    int* number = new int(1);
    kept = number;
    delete number;
    kept = std::malloc(16);
    kept = std::realloc(kept, 64);
    std::free(kept);
    counting = false;
    EXPECT_EQ(allocations, 3);
}

}  // namespace
