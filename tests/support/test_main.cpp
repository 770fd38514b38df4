// The test programs' main: GoogleTest, plus a last word when a test takes its process down. ctest
// runs a whole suite in one process, so without it a crash or an exit() inside one test would leave
// the log ending on that test's "[ RUN ]" line, or on nothing at all when the output was buffered.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The test in progress ("" between tests), kept in a plain buffer a signal handler may read.
char running[1024];
pid_t main_process = 0;

void write_all(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Only the test program itself speaks: a death test's child dies on purpose.
bool speaks() { return running[0] != '\0' && getpid() == main_process; }

constexpr int k_fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previous_actions[sizeof k_fatal_signals / sizeof k_fatal_signals[0]];

void on_fatal_signal(int sig, siginfo_t* info, void*) {
    if (speaks()) {
        write_all("\n*** the process died in ");
        write_all(running);
        write_all(" (");
        write_all(strsignal(sig));
        write_all(")\n");
    }
    // Hand the signal on to whoever had it before (the sanitizers print their report there): a
    // fault comes back by itself when the instruction runs again, a sent signal is sent again.
    for (size_t i = 0; i < sizeof k_fatal_signals / sizeof k_fatal_signals[0]; ++i)
        if (k_fatal_signals[i] == sig) sigaction(sig, &previous_actions[i], nullptr);
    if (info == nullptr || info->si_code <= 0) raise(sig);
}

// An exit() in the middle of a test fails the run, whatever status it asked for: the tests after
// it never ran.
void on_exit_during_test() {
    if (speaks()) {
        write_all("\n*** the process ended in ");
        write_all(running);
        write_all(" before the test finished\n");
        _exit(1);
    }
}

class RunningTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        std::snprintf(running, sizeof running, "%s.%s", test.test_suite_name(), test.name());
        std::fflush(stdout);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { running[0] = '\0'; }
};

}  // namespace

int main(int argc, char** argv) {
    // A death test's child (run again with this flag) dies on purpose: it says nothing.
    bool death_test_child = false;
    for (int i = 1; i < argc; ++i)
        death_test_child = death_test_child || std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0;
    ::testing::InitGoogleTest(&argc, argv);
    if (death_test_child) return RUN_ALL_TESTS();
    main_process = getpid();
    // Its own stack, so that a test that overflows the stack still gets named.
    static char handler_stack[64 * 1024];
    stack_t alternate{};
    alternate.ss_sp = handler_stack;
    alternate.ss_size = sizeof handler_stack;
    sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_sigaction = on_fatal_signal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < sizeof k_fatal_signals / sizeof k_fatal_signals[0]; ++i)
        sigaction(k_fatal_signals[i], &action, &previous_actions[i]);
    std::atexit(on_exit_during_test);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunningTest);
    return RUN_ALL_TESTS();
}
