// The program runs the host inside the runtime's guard: a stream error raised in any life-cycle
// operation leaves the host loop and ends the program with the runtime's message and exit code 1,
// instead of aborting it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "platform/error.h"
#include "platform/host.h"

namespace zv {
namespace test_guarded_run {

// Raises a stream error, as a read past the end of a file does, in the one operation it is told.
struct FailingApp : c_App {
    explicit FailingApp(std::string place) : where(std::move(place)) {}
    std::string where;
    int fail_in(const char* operation) {
        if (where == operation) throw c_StreamError("read past the end of the file");
        return 0;
    }
    int on_create() override {
        if (where == "close") fw_host_request_close();  // the window closes on the first pass
        return fail_in("create");
    }
    int on_update() override { return fail_in("update"); }
    int on_render() override { return fail_in("render"); }
    int on_close() override { return fail_in("close"); }
};

TEST(GuardedRun, AStreamErrorInTheHostEndsTheProgramWithTheRuntimeMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process opens its own window
    for (const char* where : {"create", "update", "render", "close"}) {
        SCOPED_TRACE(where);
        EXPECT_EXIT(
            {
                ::dup2(2, 1);  // the fatal message goes to stdout; let the death test see it
                fw_app = std::make_shared<FailingApp>(where);
                HostOptions options;
                options.hidden = true;
                options.manual_clock = true;
                fw_run_guarded([&] { return fw_host_run(options); });
                std::_Exit(3);  // the host came back: the error was lost on the way
            },
            ::testing::ExitedWithCode(1), "Pellox Runtime Error : Uncaught Pellox Exception\n");
    }
}

}  // namespace test_guarded_run
}  // namespace zv
