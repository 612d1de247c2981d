/*
 * Starts a program with fork and execvp and waits for it with wait4. The wall time taken around
 * both and the child's ru_maxrss become a ChildRun. Exit code and signal are filled from the wait
 * status, and a failed fork or wait throws.
 */
#include "child_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace quorvel::bench {

ChildRun RunChild(const std::vector<std::string>& argv, bool discard_output) {
  std::vector<char*> args;
  // args point into the argv strings, which must stay alive until execvp.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // The clock starts before fork, so the fork and exec costs count in the child's seconds.
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (discard_output) {
      const int null_fd = open("/dev/null", O_WRONLY);
      // A child that cannot redirect its output, or cannot exec, exits with 127, just as a program
      // might.
      if (null_fd < 0 || dup2(null_fd, STDOUT_FILENO) < 0) _exit(127);
      close(null_fd);
    }
    execvp(args[0], args.data());
    _exit(127);
  }

  int status = 0;
  rusage usage{};
  pid_t waited;
  do {
    // A wait interrupted by a signal is retried; any other failure throws below.
    waited = wait4(pid, &status, 0, &usage);
  } while (waited < 0 && errno == EINTR);
  const auto end = std::chrono::steady_clock::now();
  if (waited < 0) throw std::runtime_error("wait4 failed");

  ChildRun run;
  run.seconds = std::chrono::duration<double>(end - start).count();
  run.peak_resident_bytes = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

std::filesystem::path OwnExecutable() { return std::filesystem::read_symlink("/proc/self/exe"); }

}  // namespace quorvel::bench
