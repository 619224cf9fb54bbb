#pragma once
// Runs a shell command as a user would type it; its status and what it printed (both streams).
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testshell {

struct Result {
  int status = -1;
  std::string out;
};

inline Result Shell(const std::string& command) {
  Result r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int rc = ::pclose(p);
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return r;
}

}  // namespace testshell
