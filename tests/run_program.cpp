// Running the executable under test.
#include "run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace {

// Runs only in the child, so a failure ends that process with 126 instead of returning. The mode
// 0644 counts only where `flags` has O_CREAT.
void redirect(const char* path, int flags, int target) {
  const int fd = ::open(path, flags, 0644);
  if (fd < 0 || ::dup2(fd, target) < 0) ::_exit(126);
  ::close(fd);
}

// 1 s and 250000 µs give 1.25.
double toSeconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

ProgramRun runProgram(const Invocation& invocation) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // Comes first, so that relative paths below, the program's included, are resolved inside
    // workDir.
    if (::chdir(invocation.workDir.c_str()) != 0) ::_exit(126);
    // With 0 free, the next open() gets it, and redirect() closes it again after dup2, so the
    // program still starts without standard input.
    if (invocation.input == Invocation::CLOSED) {
      ::close(STDIN_FILENO);
    } else if (invocation.input == Invocation::FOLDER) {
      // A folder opens without error, but read() on it fails.
      redirect(".", O_RDONLY | O_DIRECTORY, STDIN_FILENO);
    } else {
      redirect(invocation.input.c_str(), O_RDONLY, STDIN_FILENO);
    }
    redirect(invocation.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    redirect(invocation.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    ::execl(invocation.program.c_str(), invocation.program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }

  ProgramRun run;
  const auto deadline = start + invocation.timeLimit;
  int wstatus = 0;
  rusage usage{};
  // wait4 gives 0 while the child runs; once it has ended, it fills in the status and the usage
  // together.
  while (::wait4(child, &wstatus, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::wait4(child, &wstatus, 0, &usage);
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
  run.peakKilobytes = usage.ru_maxrss;
  // A child that ended by a signal has no exit status, so only one of the two fields is set. The
  // child's own 126 and 127 also arrive here as a status.
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) run.signal = WTERMSIG(wstatus);
  return run;
}
