#pragma once
// The tables and report templates of the site windows, copied from the built program folder
// into a test's own program folder, so that the windows compute with the shipped data.

#include <filesystem>

namespace borvak::test {

inline void CopiaDatiSito(const std::filesystem::path &programma) {
  namespace fs = std::filesystem;
  const fs::path origine = BORVAK_RUNTIME_DIR;
  for (const char *t : {"001.bvtb", "002.bvtb", "003.bvtb", "007.bvtb", "008.bvtb"}) {
    fs::copy_file(origine / "data" / t, programma / "data" / t,
                  fs::copy_options::overwrite_existing);
  }
  for (const char *t : {"rep_tcneve.txt", "rep_tcvento.txt"}) {
    fs::copy_file(origine / "report" / t, programma / "report" / t,
                  fs::copy_options::overwrite_existing);
  }
}

} // namespace borvak::test
