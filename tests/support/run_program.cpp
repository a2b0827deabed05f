// Running the executable under test.
#include "run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace {

// Forks a child that sets up its folder, streams and memory limit and then becomes the program,
// while the parent polls until it ends or its time is up. A setup step that fails in the child
// ends it with status 126 and a failed exec with 127, so the caller sees both as exit statuses.
// With a measure helper set, the parent reads the resource figures from a report file once the
// child is gone.
void redirect(const char* path, int flags, int target) {
  const int fd = ::open(path, flags, 0644);
  if (fd < 0 || ::dup2(fd, target) < 0) ::_exit(126);
  ::close(fd);
}

}  // namespace

ProgramRun runProgram(const Invocation& invocation) {
  // The child resolves this path after its chdir and the parent from its own folder, so a relative
  // one would mean two different files.
  const std::string report = invocation.errors + ".measure";
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // Comes before the redirections, so relative stream paths are taken from workDir.
    if (::chdir(invocation.workDir.c_str()) != 0) ::_exit(126);
    if (invocation.input == Invocation::CLOSED) {
      ::close(STDIN_FILENO);
    } else if (invocation.input == Invocation::FOLDER) {
      redirect(".", O_RDONLY | O_DIRECTORY, STDIN_FILENO);
    } else {
      redirect(invocation.input.c_str(), O_RDONLY, STDIN_FILENO);
    }
    redirect(invocation.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    redirect(invocation.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    // The limit survives execv, so it also binds a measure helper or launcher.
    if (invocation.memoryLimit > 0) {
      const rlimit limit = {invocation.memoryLimit, invocation.memoryLimit};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    }
    std::vector<char*> argv;
    if (!invocation.measure.empty()) {
      argv.push_back(const_cast<char*>(invocation.measure.c_str()));
      argv.push_back(const_cast<char*>(report.c_str()));
    }
    if (!invocation.launcher.empty())
      argv.push_back(const_cast<char*>(invocation.launcher.c_str()));
    argv.push_back(const_cast<char*>(invocation.program.c_str()));
    for (const std::string& argument : invocation.arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }

  ProgramRun run;
  const auto deadline = start + invocation.timeLimit;
  int wstatus = 0;
  // With WNOHANG, 0 means that the child is still running.
  while (::waitpid(child, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &wstatus, 0);
      run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) run.signal = WTERMSIG(wstatus);
  if (!invocation.measure.empty()) {
    if (std::FILE* measured = std::fopen(report.c_str(), "r")) {
      // The peak is read last, so after a short read it still holds its initial 0.
      if (std::fscanf(measured, "%lf %lf %ld", &run.seconds, &run.cpuSeconds, &run.peakKilobytes) !=
          3)
        run.seconds = run.cpuSeconds = 0;
      std::fclose(measured);
    }
  }
  return run;
}
