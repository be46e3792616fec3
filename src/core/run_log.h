// The sysop's log lines that the batch and the interactive run share: what became of the
// master list's reading and of a listing that was not written. The screen shows its own
// texts; these lines name the file and give the system's reason.
#pragma once

#include <string>
#include <string_view>

#include "listing/master_list_reader.h"
#include "model/host.h"
#include "output/writers.h"
#include "platform/dos_error.h"

namespace catalox {

// A list that cannot be read: "MASTER.LST: Is a directory", the name as given and the
// system's reason.
void LogUnreadableList(Host& host, std::string_view name, const DosError& error);

// What a reading of the list gives the log: why it could not be used, and the warning of a
// Ctrl-Z that left lines unread ("MASTER.LST:57: warning: Ctrl-Z ...").
void LogListRead(Host& host, std::string_view name, const MasterListRead& read);

// A listing that was not written: "MASTER.$$$: not written: Permission denied" when a file
// of the listing failed, else what the writer said, after the action's name ("/L: ...").
// Nothing when the program is stopping.
void LogWriteOutcome(Host& host, std::string_view action, const WriteOutcome& outcome);

}  // namespace catalox
