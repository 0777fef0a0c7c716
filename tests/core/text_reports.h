// Records the text reader's fatal errors and warnings instead of ending the program or showing a
// box, for as long as the object lives.
#pragma once

#include <string>
#include <vector>

#include "core/text_report.h"

namespace core_test {

class RecordedTextReports {
 public:
  RecordedTextReports() {
    fatals.clear();
    warnings.clear();
    oldFatal_ = core::SetTextFatalHandler([](const char* report) { fatals.push_back(report); });
    oldWarning_ = core::SetTextWarningHandler([](const char* report) { warnings.push_back(report); });
  }
  ~RecordedTextReports() {
    core::SetTextFatalHandler(oldFatal_);
    core::SetTextWarningHandler(oldWarning_);
  }
  RecordedTextReports(const RecordedTextReports&) = delete;
  RecordedTextReports& operator=(const RecordedTextReports&) = delete;

  static inline std::vector<std::string> fatals;
  static inline std::vector<std::string> warnings;

 private:
  core::TextReportHandler oldFatal_;
  core::TextReportHandler oldWarning_;
};

}  // namespace core_test
