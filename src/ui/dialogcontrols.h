#pragma once

// The names (objectName) the codes and summary windows give their
// controls, each a window of its own; the entry window's are in
// entry/controlnames.h. Named once here, so that code says what a control
// is and the name stays the one the stored layouts and tests know.
namespace kv::dialogcontrols {

// Both windows, from their shell.
inline constexpr const char *kPrint = "Command1";
inline constexpr const char *kClose = "Command2";
// The date line below the lists.
inline constexpr const char *kDateLine = "Label1";

namespace codes {
inline constexpr const char *kWindow = "Form2";
inline constexpr const char *kMetarHeading = "Label2";
inline constexpr const char *kSynopHeading = "Label3";
inline constexpr const char *kMetarList = "List1";
inline constexpr const char *kSynopList = "List2";
} // namespace codes

namespace summary {
inline constexpr const char *kWindow = "Form3";
inline constexpr const char *kRemarkList = "List1";
inline constexpr const char *kTimeLabel = "Label4";
} // namespace summary

} // namespace kv::dialogcontrols
