// The catalogue as one self-contained HTML5 page in UTF-8: the board's headings and the
// compiled date, the board totals, an index of the subjects linking to their sections, each
// subject's files in a table, and the recent uploads newest first. Inline CSS, no script,
// nothing fetched; the tables turn into stacked rows on a narrow screen.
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
  void File(const CatalogueFile& file) override;
  void SubjectEnd() override;
  void End(const CatalogueHead& head) override;

 private:
  std::string& out_;
  CatalogueSubject subject_;
  bool tableOpen_ = false;
};

}  // namespace catalox
