/*
 * Starts Wine as a child process and tracks it by pid: bash runs the wrapper script, stdin comes
 * from /dev/null, and stdout and stderr are both appended to the log. Reap is the only place that
 * collects the exit status with waitpid. WaitForExit, Running and the destructor all go through
 * it, and once status_ is set the pid is never waited on again.
 */
#include "wine_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "desktop.h"

extern char** environ;

namespace quorvel::gui {

namespace {

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

// A relative path is first made absolute against the test's current folder, so "/tmp/a b" becomes
// "Z:\tmp\a b".
std::string WindowsPath(const std::filesystem::path& path) {
  std::string windows = "Z:" + std::filesystem::absolute(path).string();
  for (char& ch : windows) {
    if (ch == '/') ch = '\\';
  }
  return windows;
}

WineProgram::WineProgram(const std::string& wine_run, const std::string& exe,
                         const std::vector<std::string>& arguments, const std::string& log) {
  // bash runs the script, so the script needs no execute bit; argv points into `words`, which must
  // outlive the posix_spawn call.
  std::vector<std::string> words{"/bin/bash", wine_run, exe};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // stderr is duplicated from the log descriptor after it is opened, so both streams share one
  // append offset.
  posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);
  // posix_spawn reports failure through its return value rather than errno.
  const int error = posix_spawn(&pid_, argv[0], actions.get(), nullptr, argv.data(), environ);
  if (error != 0) throw std::runtime_error(std::string("cannot start Wine: ") + std::strerror(error));
}

WineProgram::~WineProgram() {
  // A process that has already ended is only collected; otherwise SIGKILL is followed by a
  // blocking wait, so no zombie is left behind.
  if (Reap(WNOHANG)) return;
  kill(pid_, SIGKILL);
  Reap(0);
}

bool WineProgram::Reap(int options) {
  if (status_) return true;
  int status = 0;
  pid_t reaped = 0;
  do {
    reaped = waitpid(pid_, &status, options);
  } while (reaped < 0 && errno == EINTR);
  // With WNOHANG, waitpid returns 0 while the child runs; any result other than the pid, errors
  // included, leaves status_ empty.
  if (reaped != pid_) return false;
  // A process ended by SIGKILL (9) gives 128 + 9 = 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

std::optional<int> WineProgram::WaitForExit(std::chrono::milliseconds timeout) {
  // The result comes from status_, not from PollUntil, so it holds a value exactly when Reap has
  // collected the process.
  PollUntil([this] { return Reap(WNOHANG); }, timeout);
  return status_;
}

bool WineProgram::Running() { return !Reap(WNOHANG); }

}  // namespace quorvel::gui
