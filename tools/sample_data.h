// The sample data set the game runs on, written from our own formats.
#pragma once

#include <string>

namespace tools {

// Writes every file of the sample set into `folder`, creating it. Answers false and fills `error`
// when a file cannot be written.
bool WriteSampleData(const std::string& folder, std::string* error);

}  // namespace tools
