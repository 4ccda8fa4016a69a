#pragma once
// Writes a laid-out report as a PDF file with cairo and pango: fonts embedded as subsets with
// their Unicode maps, so every character (γ, ψ, ≤, ²) prints and can be searched as itself.

#include <filesystem>

#include "reports/documento.h"

namespace borvak::report {

/// Writes the document; the file is replaced only once the new one is complete (written beside
/// it under a temporary name, then renamed). Throws IoError naming the file.
void ScriviPdf(const TDocumento &documento, const std::filesystem::path &file);

} // namespace borvak::report
