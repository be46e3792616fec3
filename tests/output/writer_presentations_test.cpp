// The presentations that the three writers share, one table over the writers: the batch
// form's progress line and row, and the interactive form's windows at the prompt and the
// screen put back after Enter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/screen_text.h"
#include "model/text_layout.h"
#include "output/writer_rig.h"
#include "output/writers.h"
#include "support/screen_cells.h"
#include "ui/prompts.h"

namespace catalox {
namespace {

using Batch = std::function<WriteOutcome(WriterView&, const ListingInput&, BatchLog&)>;

struct BatchCase {
  const char* writer;
  Batch write;
  std::string progress;      // the progress line
  std::string firstListing;  // a list of this name would be its own listing: refused
};

std::vector<BatchCase> BatchCases() {
  const auto uploads = [](UploadOrder order) {
    return [order](WriterView& view, const ListingInput& input, BatchLog& log) {
      return WriteUploadBulletinsBatch(view, input, order, log);
    };
  };
  return {{"new list", WriteNewListBatch, "Writing New List to: MASTER.$$$", "MASTER.$$$"},
          {"subject bulletins", WriteSubjectBulletinsBatch, "Writing Subject Lists: MASTBLT.SBJ & MASTBLTG.SBJ",
           "MASTBLT.SBJ"},
          {"uploads by date", uploads(UploadOrder::ByDate),
           "Writing Uploads (Sorted by Date) Lists: MASTBLT.ULD & MASTBLTG.ULD", "MASTBLT.ULD"},
          {"uploads by name", uploads(UploadOrder::ByName),
           "Writing Uploads (Sorted by Name) Lists: MASTBLT.ULN & MASTBLTG.ULN", "MASTBLT.ULN"}};
}

class WriterPresentations : public testing::WriterTest {};

// Written or refused, each batch form puts its progress line on the log's row in the plain
// colour, moves the log on by one and leaves the next row clear for the driver's message.
TEST_F(WriterPresentations, EachBatchFormTakesOneRowForItsProgressLineWrittenOrNot) {
  for (const BatchCase& c : BatchCases()) {
    for (const bool refused : {false, true}) {
      SCOPED_TRACE(std::string(c.writer) + (refused ? ", refused" : ", written"));
      listFileName = refused ? c.firstListing : "MASTER.LST";
      screen = TextScreen{};
      ReadList(FixtureFile("board/MASTER.LST"));
      WriterView view = View();
      const ListingInput input = Input();
      BatchLog log(screen, 13);
      EXPECT_EQ(c.write(view, input, log).written, !refused);
      EXPECT_EQ(log.Row(), 14);
      const std::string& progress = c.progress;  // the listings keep their names
      EXPECT_EQ(RenderRowText(screen, 13), std::string(CentreColumn(progress) - 1, ' ') + progress);
      EXPECT_EQ(screen.At(13, CentreColumn(progress)).attr, 7);
      EXPECT_EQ(RenderRowText(screen, 14), "");
    }
  }
}

using Interactive = std::function<WriteOutcome(WriterView&, const ListingInput&)>;

// A message window: its rectangle, its frame's colour, its text and the text's colour.
struct Shown {
  Rect box;
  int frameColour;
  std::string text;
  int textColour;
};

struct InteractiveCase {
  const char* writer;
  Interactive write;
  std::vector<Shown> windows;  // as they stand at the prompt
  bool gaugeStays;             // the status row keeps the gauge beside the prompt
  std::string listing;         // compared with the board's expected one
};

std::vector<InteractiveCase> InteractiveCases() {
  const std::string creating = "Creating Output File MASTER.$$$";
  const Shown ascii{{13, 26, 15, 56}, 10, "ASCII List Written to Disk!", 15};
  const Shown ansi{{18, 26, 20, 56}, 10, "ANSI  List Written to Disk!", 15};
  return {{"new list",
           WriteNewListInteractive,
           {{MessageBox(8, creating), 14, creating, 12},
            {{13, 28, 15, 55}, 11, "Writing New List to File", 13},
            {{18, 25, 20, 58}, 10, "New File List Written to Disk!", 15}},
           true,
           "MASTER.$$$"},
          {"subject bulletins",
           WriteSubjectBulletinsInteractive,
           {{{8, 25, 10, 57}, 14, "Writing Subject Lists to File", 12}, ascii, ansi},
           false,
           "MASTBLTG.SBJ"},
          {"uploads by name",
           [](WriterView& view, const ListingInput& input) {
             return WriteUploadBulletinsInteractive(view, input, UploadOrder::ByName);
           },
           {{{8, 25, 10, 57}, 14, "Writing Uploads Lists to File", 12}, ascii, ansi},
           false,
           "MASTBLT.ULN"}};
}

// At the prompt every window of the action stands framed in its colours with its text two
// columns inside; Enter (after a key that is ignored) puts back the screen as it was.
TEST_F(WriterPresentations, EachInteractiveFormShowsItsWindowsAtThePromptAndPutsTheScreenBack) {
  for (const InteractiveCase& c : InteractiveCases()) {
    SCOPED_TRACE(c.writer);
    ReadList(FixtureFile("board/MASTER.LST"));
    testing::DrawBackdrop(screen);
    const TextScreen before = screen;
    prompted = false;
    AnswerPromptWithEnter();
    WriterView view = View();
    const ListingInput input = Input();
    ASSERT_TRUE(c.write(view, input).written);

    ASSERT_TRUE(prompted);
    for (const Shown& shown : c.windows) {
      SCOPED_TRACE(shown.text);
      const Rect& b = shown.box;
      EXPECT_EQ(testing::Cells(atPrompt, b.top + 1, b.left + 2, shown.text.size()), shown.text);
      EXPECT_EQ(atPrompt.At(b.top + 1, b.left + 2).attr, shown.textColour);
      EXPECT_EQ(atPrompt.At(b.top, b.left).ch, 201);
      EXPECT_EQ(atPrompt.At(b.top, b.left).attr, shown.frameColour);
      EXPECT_EQ(atPrompt.At(b.top, b.right).ch, 187);
      EXPECT_EQ(atPrompt.At(b.bottom, b.right).ch, 188);
    }
    const std::string status = RenderRowText(atPrompt, 25);
    EXPECT_EQ(status.substr(0, 28), "Press <Enter> to continue...");
    EXPECT_EQ(status.find("% Complete") != std::string::npos, c.gaugeStays) << status;
    EXPECT_EQ(atPrompt.At(25, 1).attr, 112);
    EXPECT_EQ(atPrompt.At(25, 80).attr, 112);

    EXPECT_EQ(host.PendingKeys(), 0u) << "the other key was taken and ignored";
    EXPECT_TRUE(testing::SameRows(screen, before, 1, 24));
    EXPECT_EQ(ReadFile(c.listing), FixtureFile("board/expected/" + c.listing));
  }
}

}  // namespace
}  // namespace catalox
