// The catalogue as one JSON document: the board's headings, the compiled date, the totals,
// the subjects in list order with their files, and the recent uploads newest first. The
// document's frame is written here as the subjects and files come; its strings are made
// by the JSON library (catalogue_text.h).
#pragma once

#include <string>

#include "catalogue/catalogue_input.h"

namespace catalox {

class JsonCatalogue : public CatalogueFormatter {
 public:
  // Appends the document to `out`, lines ended by "\n".
  explicit JsonCatalogue(std::string& out) : out_(out) {}

  void Begin(const CatalogueHead& head) override;
  void SubjectBegin(const CatalogueSubject& subject) override;
  void File(const CatalogueFile& file) override;
  void SubjectEnd() override;
  void End(const CatalogueHead& head) override;

 private:
  std::string& out_;
  bool firstSubject_ = true;
  bool firstFile_ = true;
};

}  // namespace catalox
