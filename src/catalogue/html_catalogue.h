// The catalogue as one self-contained HTML5 page in UTF-8: the board's headings and the
// compiled date, a search field, the board totals, an index of the subjects linking to their
// sections, each subject's files in a table, and the recent uploads newest first. Its style
// sheet and its small search script are inside it and nothing is fetched; it reads whole with
// scripts off, follows the browser's light or dark scheme, and its tables turn into stacked
// rows on a narrow screen.
#pragma once

#include <string>

#include "catalogue/catalogue_input.h"

namespace catalox {

class HtmlCatalogue : public CatalogueFormatter {
 public:
  // Appends the page to `out`, lines ended by "\n".
  explicit HtmlCatalogue(std::string& out) : out_(out) {}

  void Begin(const CatalogueHead& head) override;
  void SubjectBegin(const CatalogueSubject& subject) override;
  void FileBegin(const CatalogueFile& file) override;
  void FileContinued(std::string_view line, std::string_view text) override;
  void FileEnd() override;
  void SubjectEnd(const CatalogueSubject& subject) override;
  void End(const CatalogueHead& head, const RecentUploads& uploads) override;

 private:
  std::string& out_;
  bool tableOpen_ = false;
  bool descriptionEmpty_ = true;
};

}  // namespace catalox
