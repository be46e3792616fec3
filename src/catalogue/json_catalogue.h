// The catalogue as one JSON document: its format and version, the board's headings, the
// compiled date and time, the totals, the subjects in list order with their files, and the
// recent uploads newest first with their subjects. The document's frame is written here as
// the subjects and files come; its strings are made by the JSON library (catalogue_text.h).
// docs/catalogue.schema.json describes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_input.h"

namespace catalox {

class JsonCatalogue : public CatalogueFormatter {
 public:
  // Appends the document to `out`, lines ended by "\n".
  explicit JsonCatalogue(std::string& out) : out_(out) {}

  void Begin(const CatalogueHead& head) override;
  void TakeUpAfter(std::int32_t subjects) override { firstSubject_ = subjects == 0; }
  void SubjectBegin(const CatalogueSubject& subject) override;
  void FileBegin(const CatalogueFile& file) override;
  void FileContinued(std::string_view line, std::string_view text) override;
  void FileEnd() override;
  void SubjectEnd(const CatalogueSubject& subject) override;
  void End(const CatalogueHead& head, const RecentUploads& uploads) override;

 private:
  std::string& out_;
  bool firstSubject_ = true;
  bool firstFile_ = true;
  // The file under way: a description of more than one line has its lines written again, as
  // `lines`, at its end. They are kept in their JSON form; the first line's is the text made
  // for the description from firstAt_ in the output, or made again from firstKept_ when that
  // text has been passed on.
  bool descriptionEmpty_ = true;
  bool recent_ = false;
  bool continued_ = false;
  std::size_t firstAt_ = 0;
  std::string firstKept_;
  std::string lines_;
  std::vector<std::size_t> lineEnds_;
};

}  // namespace catalox
