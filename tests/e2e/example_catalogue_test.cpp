// The real binary writes every listing of the example board, the page and the document
// among them, as a new user would run it: catalox MASTER.LST /L/D/N/S/H/J.
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/e2e_support.h"
#include "model/number_format.h"
#include "support/html_check.h"

namespace catalox::e2e {
namespace {

TEST(ExampleCatalogue, AllSixLettersWriteTheListingsThePageAndTheDocument) {
  TempDir dir;
  CopyExampleBoard(dir);
  const ProcessResult run = RunProcess({CATALOX_BINARY, "MASTER.LST", "/L/D/N/S/H/J"}, dir.Root());
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.status, 0) << run.out;
  // Six actions scroll the first one's rows off the 25-row screen.
  for (const char* message : {"Uploads Lists Written!",
                              "Uploads (Name) List Written!", "Subject Lists Written!",
                              "HTML Page Written!", "JSON Catalogue Written!", "File Processing Completed!"})
    EXPECT_NE(run.out.find(message), std::string::npos) << message << "\n" << run.out;
  for (const char* name : {"MASTER.$$$", "MASTBLT.SBJ", "MASTBLTG.SBJ", "MASTBLT.ULD", "MASTBLTG.ULD",
                           "MASTBLT.ULN", "MASTBLTG.ULN", "MASTER.HTM", "MASTER.JSON"})
    EXPECT_FALSE(dir.Read(name).empty()) << name;

  const testing::HtmlCheck page = testing::CheckHtml(dir.Read("MASTER.HTM"));
  EXPECT_EQ(page.error, "");
  ASSERT_FALSE(page.rows.empty());
  EXPECT_EQ(page.rows.back(), (std::vector<std::string>{"FIDONODE.ZIP", "1,287,110", "2026-11-16",
                                                       "FidoNet nodelist, day 320, zone 1"}));

  const nlohmann::json doc = nlohmann::json::parse(dir.Read("MASTER.JSON"), nullptr, false);
  ASSERT_FALSE(doc.is_discarded());
  // The totals as the subject bulletin shows them.
  const nlohmann::json& t = doc["totals"];
  const std::string bulletin = dir.Read("MASTBLT.SBJ");
  for (const std::string& line :
       {FormatInteger(t["onlineFiles"], "#####,") + " Files, Using " + FormatInteger(t["bytes"], "##########,"),
        FormatInteger(t["offlineFiles"], "#####,") + " Files, OFF-LINE",
        FormatInteger(t["files"], "#####,") + " Files, Using " + FormatInteger(t["databaseBytes"], "##########,"),
        FormatInteger(t["subjects"], "####,") + " - Total Subjects"})
    EXPECT_NE(bulletin.find(line), std::string::npos) << line;

  if (access("/usr/bin/python3", X_OK) == 0) {
    const ProcessResult tool = RunProcess({"/usr/bin/python3", "-m", "json.tool", "MASTER.JSON"}, dir.Root());
    EXPECT_TRUE(tool.exited && tool.status == 0) << tool.err;
  }
}

}  // namespace
}  // namespace catalox::e2e
