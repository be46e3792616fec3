// The catalogue's pass over the list: lines in, subjects and files out to a formatter, one
// file at a time, so that memory does not grow with the list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/catalogue_input.h"

namespace catalox {

class CatalogueFeed {
 public:
  CatalogueFeed(const CatalogueHead& head, CatalogueFormatter& formatter);

  // Handles the next line of the list by its class. Subject headers are counted from the
  // first line, as the reading counts them, so subject n is entry n of its table. File lines
  // before the first header belong to no subject and are left out.
  void Line(std::string_view line);
  // Ends the last file and subject.
  void Finish();

 private:
  void FlushFile();
  void EndSubject();

  const CatalogueHead& head_;
  CatalogueFormatter& formatter_;
  std::int32_t subject_ = 0;
  bool subjectOpen_ = false;
  // The file whose continuation lines may still follow: its line and its description.
  bool filePending_ = false;
  LineClass fileClass_ = LineClass::OtherLine;
  std::string fileLine_;
  std::string description_;
};

}  // namespace catalox
