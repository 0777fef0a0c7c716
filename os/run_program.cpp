// Child processes through posix_spawnp and a pipe.
#include "os/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Starts a child with its standard output on a pipe, collects the bytes until the pipe ends or the
// limit is passed, then waits for the child and judges its exit status. Each path after a
// successful start reaps the child, so none is left as a zombie.
extern char** environ;

namespace os {
namespace {

// The status the child ended with, waiting through interruptions; -1 when it did not exit.
int WaitForExit(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      return -1;
    }
  }
  // A child killed by a signal has no exit status and counts as a failure through -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<std::vector<uint8_t>> RunProgramOutput(const std::vector<std::string>& arguments,
                                                     size_t limit) {
  if (arguments.empty()) {
    return std::nullopt;
  }
  int pipeEnds[2];
  // Close-on-exec keeps the original pipe ends out of the new program; the copy made by dup2 stays
  // open there.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, the read loop would never see the end of the output.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return std::nullopt;
  }
  std::vector<uint8_t> output;
  bool overflowed = false;
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    // Exactly `limit` bytes still pass: with a limit of 100, 100 are returned and 101 give
    // nothing.
    if (output.size() + static_cast<size_t>(got) > limit) {
      overflowed = true;  // closing the pipe below ends a child that goes on writing
      break;
    }
    output.insert(output.end(), buffer, buffer + got);
  }
  // This must come before the wait, since a child blocked on a full pipe would never exit.
  close(pipeEnds[0]);
  const int status = WaitForExit(child);
  if (overflowed || status != 0) {
    return std::nullopt;
  }
  return output;
}

}  // namespace os
