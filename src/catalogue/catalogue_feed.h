// The catalogue's pass over the list: lines in, subjects and files out to a formatter as
// they come, so that memory does not grow with the list or with its longest line.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_input.h"

namespace catalox {

class CatalogueFeed {
 public:
  // `uploads` is told the subject of every recent upload the pass meets.
  CatalogueFeed(const CatalogueHead& head, CatalogueFormatter& formatter, RecentUploads& uploads);
  // The feed of a piece of the list that follows `subjectsBefore` subject headers: the piece
  // starts at a subject header, or is the list's first; the recent uploads it meets are
  // noted in `notes`, to be told to `uploads` in the pieces' order.
  CatalogueFeed(const CatalogueHead& head, CatalogueFormatter& formatter, const RecentUploads& uploads,
                std::vector<NotedUpload>& notes, std::int32_t subjectsBefore);

  // Handles the next line of the list by its class. Subject headers are counted from the
  // first line, as the reading counts them, so subject n is entry n of its table. File lines
  // before the first header belong to no subject and are left out.
  void Line(std::string_view line);
  // Ends the last file and subject.
  void Finish();
  // The subject headers met so far, with those before the piece.
  std::int32_t Subjects() const { return subject_.number; }

 private:
  void EndFile();
  void EndSubject();
  void Noted(std::string_view line, std::int32_t subject);

  const CatalogueHead& head_;
  CatalogueFormatter& formatter_;
  const RecentUploads& uploads_;
  RecentUploads* told_ = nullptr;              // told at once, or
  std::vector<NotedUpload>* notes_ = nullptr;  // noted for later
  CatalogueSubject subject_;
  bool subjectOpen_ = false;
  bool subjectFiles_ = false;   // the open subject has files
  bool subjectClosed_ = false;  // a blank line came while it was open
  bool fileOpen_ = false;       // continuation lines go to the file begun last
};

}  // namespace catalox
