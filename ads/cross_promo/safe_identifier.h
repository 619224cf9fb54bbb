#pragma once
// Identifiers from outside data go into file names and store addresses: only letters, digits,
// dots and underscores pass (no separators, no "..", nothing a shell or URL would read).
#include <string>

bool IsSafeIdentifier(const std::string& id);
