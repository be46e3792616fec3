// The reading pass's record of the new list's plan, made with the new-list writer's rules:
// the head lines are not copied (their headers are counted), a blank line gets its
// subject's totals after a file line (or its continuation lines) of the body, and the body
// ends at its first totals line.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "listing/list_model.h"
#include "listing/new_list_plan.h"

namespace catalox {

// Records the plan line by line during the reading pass.
class NewListRecorder {
 public:
  // One line read: where it started, its class, and the subjects counted up to and with it.
  // `verbatim` tells whether it stands in the file as its text and CR LF.
  void Line(std::uint64_t start, std::uint64_t end, std::string_view line, LineClass lineClass,
            bool verbatim, std::int32_t subjects);
  // The plan once every line is read; `end` is where the reading stopped.
  NewListPlan Finish(std::uint64_t end, std::uint64_t length, std::shared_ptr<const KeptFile> file);

 private:
  void Mark(const BodyMark& mark);

  NewListPlan plan_;
  std::int64_t lines_ = 0;
  LineClass previous_ = LineClass::OtherLine;  // the class before, counted from the ninth line
  bool ended_ = false;
  bool changed_ = false;
};

}  // namespace catalox
