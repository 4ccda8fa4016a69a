#pragma once
// Runs the built borvak-cli as a user runs it, with its data and report folders beside it.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace borvak::test {

struct EsitoCli {
  int codice = -1;
  std::string out;
  std::string err;
};

/// Runs borvak-cli with the arguments (already quoted for the shell) in the C locale.
/// `prefisso` is the shell text put before the program: its environment, possibly after a
/// "cd 'folder' &&".
inline EsitoCli EseguiCli(const std::string &argomenti, const std::string &prefisso = "LC_ALL=C") {
  TempDir dir;
  const std::string err = (dir / "err.txt").string();
  const std::string comando =
      prefisso + " '" + std::string(BORVAK_CLI) + "' " + argomenti + " 2>'" + err + "'";
  EsitoCli e;
  FILE *p = popen(comando.c_str(), "r");
  if (p == nullptr) {
    return e;
  }
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) {
    e.out.append(buf.data(), n);
  }
  const int stato = pclose(p);
  e.codice = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
  if (FILE *f = fopen(err.c_str(), "r")) {
    while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) {
      e.err.append(buf.data(), n);
    }
    fclose(f);
  }
  return e;
}

/// The standard output parsed as JSON (discarded when it is not JSON).
inline nlohmann::json JsonCli(const EsitoCli &e) {
  return nlohmann::json::parse(e.out, nullptr, /*allow_exceptions=*/false);
}

} // namespace borvak::test
