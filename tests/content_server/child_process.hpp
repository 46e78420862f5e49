#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace cupzoo::content::test {

// A program run with its stdout and stderr on pipes. Every wait is bounded, so a program
// that hangs fails the test instead of stalling it; the destructor kills what still runs.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of stdout without its newline, or nothing if none came in time.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);

    void signal(int number) const;

    // The exit status once the program has ended, or nothing if it did not end in time or
    // was killed by a signal. Collects whatever it still wrote.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    bool readAvailable(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int outPipe_ = -1;
    int errPipe_ = -1;
    std::string out_;
    std::string err_;
    std::size_t lineStart_ = 0;
};

}  // namespace cupzoo::content::test
