// The numbers of the settings file's numbered texts that the program looks up. The texts
// themselves are the settings file's; these are only where each one is used.
#pragma once

namespace qv::message {

// Syntax errors: what the statement reader writes for the token where reading stopped.
inline constexpr int kUnexpectedToken = 21;
inline constexpr int kNoticeBefore = 23;  // before a name that cannot be called here
inline constexpr int kNoticeAfter = 25;   // after it
inline constexpr int kUnexpectedOpen = 31;
inline constexpr int kUnexpectedClose = 32;
inline constexpr int kUnexpectedListOpen = 33;
inline constexpr int kUnexpectedListClose = 34;
inline constexpr int kUnexpectedCall = 36;

// An assignment to a number is refused with this text (and stored when there is none).
inline constexpr int kNumberAssignment = 44;

// Status lines of the full screen.
inline constexpr int kShellStatus = 62;
inline constexpr int kEditorStatus = 63;
inline constexpr int kViewerStatus = 64;
inline constexpr int kListStatus = 65;
inline constexpr int kChooserStatus = 66;

// Directories, each ending in its separator (or empty for the current one).
inline constexpr int kHelpDirectory = 83;
inline constexpr int kLibraryDirectory = 84;
inline constexpr int kGraphicsDriverDirectory = 86;

}  // namespace qv::message
