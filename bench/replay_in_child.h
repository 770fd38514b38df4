// A replay in a process of its own: the headless runner gives a clean world once per process, and
// the process's peak memory is then the replay's own.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <type_traits>

namespace zv::bench {

// Runs `work` in a child process and brings back the figures it returns (a plain struct with a
// `peak_rss_kb`, filled in here with the child's peak resident memory) through a pipe; the
// figures' default value when the child failed.
template <class Figures, class Work>
Figures run_in_child(Work work) {
    static_assert(std::is_trivially_copyable_v<Figures>, "the figures cross the pipe as bytes");
    int channel[2];
    if (pipe(channel) != 0) return {};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Figures f = work();
        const ssize_t written = write(channel[1], &f, sizeof f);
        _exit(written == static_cast<ssize_t>(sizeof f) ? 0 : 1);
    }
    close(channel[1]);
    Figures f{};
    const ssize_t got = child > 0 ? read(channel[0], &f, sizeof f) : 0;
    close(channel[0]);
    int status = 0;
    rusage usage{};
    if (child > 0) wait4(child, &status, 0, &usage);
    if (got != static_cast<ssize_t>(sizeof f) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    f.peak_rss_kb = usage.ru_maxrss;
    return f;
}

}  // namespace zv::bench
