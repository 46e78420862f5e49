/*
 * Starts a program with posix_spawn and gathers its stdout and stderr through two pipes into
 * strings. readAvailable does the reading from the pipes; readLine and waitForExit call it under a
 * deadline until they have a line or an exit status. The pid and the pipe ends go back to -1 once
 * collected or closed, and the destructor goes by that to release just what is left.
 */
#include "child_process.hpp"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace cupzoo::content::test {
namespace {

using Clock = std::chrono::steady_clock;

void makePipe(int ends[2]) {
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    int err[2];
    makePipe(out);
    makePipe(err);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order: the write ends must become stdout and stderr
    // before the four originals are closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    for (int end : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, end);

    // By convention the first argument is the program itself, and a null pointer ends the list.
    // The pointers borrow from `program` and `args`, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write ends, or reading would never see the end of the output.
    close(out[1]);
    close(err[1]);
    outPipe_ = out[0];
    errPipe_ = err[0];
    // The destructor does not run when a constructor throws, so the read ends are closed here.
    if (failed != 0) {
        close(outPipe_);
        close(errPipe_);
        throw std::runtime_error("cannot start " + program);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Waiting after the kill collects the process, which would otherwise stay as a zombie.
        waitpid(pid_, nullptr, 0);
    }
    for (int end : {outPipe_, errPipe_}) {
        if (end >= 0) close(end);
    }
}

// True when something happened within `timeout`: bytes arrived or a pipe closed. False
// when time ran out or both pipes are closed already.
bool ChildProcess::readAvailable(std::chrono::milliseconds timeout) {
    if (outPipe_ < 0 && errPipe_ < 0) return false;
    // poll skips negative descriptors, so a pipe already closed keeps revents at 0 while the other
    // is still watched.
    pollfd fds[] = {{outPipe_, POLLIN, 0}, {errPipe_, POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(timeout.count())) <= 0) return false;
    int* pipes[] = {&outPipe_, &errPipe_};
    std::string* sinks[] = {&out_, &err_};
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
        if (fds[i].revents == 0) continue;
        // One read for each ready pipe cannot block. After the child hangs up, the bytes left come
        // first and then 0, which closes the pipe.
        const ssize_t n = read(*pipes[i], buffer, sizeof buffer);
        if (n > 0) {
            sinks[i]->append(buffer, static_cast<std::size_t>(n));
        } else {
            close(*pipes[i]);
            *pipes[i] = -1;
        }
    }
    return true;
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // lineStart_ marks where the unread text begins. For "a\nb\n" the first call returns "a"
        // and sets it to 2, the next returns "b"; out_ itself keeps the full text.
        const auto end = out_.find('\n', lineStart_);
        if (end != std::string::npos) {
            std::string line = out_.substr(lineStart_, end - lineStart_);
            lineStart_ = end + 1;
            return line;
        }
        using std::chrono::milliseconds;
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !readAvailable(left)) return std::nullopt;
    }
}

void ChildProcess::signal(int number) const { kill(pid_, number); }

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) return std::nullopt;
        // Reading while waiting keeps a talkative child from blocking on a full pipe. With both
        // pipes closed this returns at once, and the sleep stops the loop from spinning.
        if (!readAvailable(std::chrono::milliseconds(10))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The process is collected and its number may be reused, so the destructor must not signal it.
    pid_ = -1;
    while (readAvailable(std::chrono::milliseconds(0))) {}
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace cupzoo::content::test
