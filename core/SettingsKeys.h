// Every value Qovix keeps in the settings store: one name per (application, section, key). The
// names and their texts are the stored format; earlier versions wrote the same ones.
#pragma once

#include <string>
#include <string_view>

#include "core/Settings.h"

namespace core {

// The application names of the store.
inline constexpr const char* kAppQuorvel = "Quorvel";
inline constexpr const char* kAppDoruruve = "Doruruve Reda Ridevuzive";
inline constexpr const char* kAppZivizozi = "Zivizozi Rude Vedirudav";
inline constexpr const char* kAppZadadura = "Zadadura Vadiroruvi Dide";

struct SettingKey {
    const char* app;
    const char* section;
    const char* key;
};

// Two keys name one stored value when their three names agree.
inline bool operator==(const SettingKey& a, const SettingKey& b) {
    return std::string_view(a.app) == b.app && std::string_view(a.section) == b.section &&
           std::string_view(a.key) == b.key;
}

namespace setting {
// The window's place, in twips.
inline constexpr SettingKey kTop{kAppQuorvel, "Top", "1"};
inline constexpr SettingKey kLeft{kAppQuorvel, "Left", "2"};
// The alarm target: hours, minutes, seconds.
inline constexpr SettingKey kAlarmHours{kAppQuorvel, "Alarm", "Label18"};
inline constexpr SettingKey kAlarmMinutes{kAppQuorvel, "Alarm", "Label19"};
inline constexpr SettingKey kAlarmSeconds{kAppQuorvel, "Alarm", "Label20"};
// The History Board flag, "1" or "0".
inline constexpr SettingKey kBoardFlag{kAppQuorvel, "lbl", "1"};
// The alarm dialog's last choices.
inline constexpr SettingKey kDialogEnable{kAppQuorvel, "CreateAlarm", "Option1"};
inline constexpr SettingKey kDialogDisable{kAppQuorvel, "CreateAlarm", "Option2"};
inline constexpr SettingKey kDialogHours{kAppQuorvel, "CreateAlarm", "Hours"};
inline constexpr SettingKey kDialogMinutes{kAppQuorvel, "CreateAlarm", "Minutes"};
inline constexpr SettingKey kDialogSeconds{kAppQuorvel, "CreateAlarm", "Seconds"};
// "1" French; anything else, nothing included, English.
inline constexpr SettingKey kLanguage{kAppDoruruve, "Language", "1"};
// The total: seconds, minutes, hours.
inline constexpr SettingKey kTotalSeconds{kAppDoruruve, "Time", "1"};
inline constexpr SettingKey kTotalMinutes{kAppDoruruve, "Time", "2"};
inline constexpr SettingKey kTotalHours{kAppDoruruve, "Time", "3"};
// The whole total in one value, written before the three whenever the total changes, so that a run
// ended between their writes leaves a total the start can trust: the total being written and the
// one it replaces, each "<hours>:<minutes>:<seconds>" as the three hold them, joined by "|"
// ("1:0:0|0:59:59"). Read only by the start (core/StoredTotal.h).
inline constexpr SettingKey kTotalWhole{kAppDoruruve, "Time", "Whole"};
// The HB text.
inline constexpr SettingKey kHbText{kAppDoruruve, "lvText", "1"};
// The captions of endisHB and cb1.
inline constexpr SettingKey kEndisHbCaption{kAppZivizozi, "endisHB", "1"};
inline constexpr SettingKey kBoardButtonCaption{kAppZadadura, "HB", "1"};
// The checkpoint of the running session, so that a run ended on-line can close its record, or
// go on with it when the next start finds the same dial-up connection still running.
inline constexpr SettingKey kSessionBegin{kAppDoruruve, "Session", "Begin"};
inline constexpr SettingKey kSessionEnd{kAppDoruruve, "Session", "End"};
inline constexpr SettingKey kSessionDuration{kAppDoruruve, "Session", "Duration"};
// The connection: its handle and the tick count at which it was made, whole decimal numbers;
// both empty for a session without dial-up statistics.
inline constexpr SettingKey kSessionHandle{kAppDoruruve, "Session", "Handle"};
inline constexpr SettingKey kSessionSince{kAppDoruruve, "Session", "Since"};
// The seconds of the session's length before that connection's own duration, when it does not
// count the session from its beginning (a VPN dialled while Count Every Connection counted the
// line); empty for none.
inline constexpr SettingKey kSessionOffset{kAppDoruruve, "Session", "Offset"};
// The base of the session (the total at its start, without any of its length): hours, minutes,
// seconds, as Text2, Text3 and Text4 hold them.
inline constexpr SettingKey kSessionBaseHours{kAppDoruruve, "Session", "BaseHours"};
inline constexpr SettingKey kSessionBaseMinutes{kAppDoruruve, "Session", "BaseMinutes"};
inline constexpr SettingKey kSessionBaseSeconds{kAppDoruruve, "Session", "BaseSeconds"};
// The same base in one value, "<hours>:<minutes>:<seconds>", written before the three: a start
// prefers it, so a run ended between their writes leaves no mixed base.
inline constexpr SettingKey kSessionBase{kAppDoruruve, "Session", "Base"};
// The plan: the allowance in whole minutes (0 none), the billing period's first day (1..31), the
// rate per hour ("1.25", a point whatever the user's format; 0 none), the currency text, the
// rounding ("1" up to the next minute), the free hours' ends ("22:00", both or none), and the
// notices given in the current period ("<its first day as days since 1970>:<0, 80 or 100>").
inline constexpr SettingKey kPlanAllowance{kAppQuorvel, "Plan", "Allowance"};
inline constexpr SettingKey kPlanFirstDay{kAppQuorvel, "Plan", "FirstDay"};
inline constexpr SettingKey kPlanRate{kAppQuorvel, "Plan", "Rate"};
inline constexpr SettingKey kPlanCurrency{kAppQuorvel, "Plan", "Currency"};
inline constexpr SettingKey kPlanRounding{kAppQuorvel, "Plan", "Rounding"};
inline constexpr SettingKey kPlanFreeFrom{kAppQuorvel, "Plan", "FreeFrom"};
inline constexpr SettingKey kPlanFreeTo{kAppQuorvel, "Plan", "FreeTo"};
inline constexpr SettingKey kPlanNotice{kAppQuorvel, "Plan", "Notice"};
// Whether every connection is counted by the time it is on-line, those without dial-up statistics
// too: "1" on; anything else, nothing included, off.
inline constexpr SettingKey kCountEvery{kAppQuorvel, "Options", "CountEvery"};
// The usage report's window: its place and size in twips (its client area's size), and its view:
// "Day", "Week", "Month" or "Year"; anything else is the day view.
inline constexpr SettingKey kReportLeft{kAppQuorvel, "Report", "Left"};
inline constexpr SettingKey kReportTop{kAppQuorvel, "Report", "Top"};
inline constexpr SettingKey kReportWidth{kAppQuorvel, "Report", "Width"};
inline constexpr SettingKey kReportHeight{kAppQuorvel, "Report", "Height"};
inline constexpr SettingKey kReportView{kAppQuorvel, "Report", "View"};
}  // namespace setting

inline std::string Read(SettingsStore& store, const SettingKey& k, const std::string& def) {
    return store.ReadSetting(k.app, k.section, k.key, def);
}

inline void Write(SettingsStore& store, const SettingKey& k, const std::string& value) {
    store.WriteSetting(k.app, k.section, k.key, value);
}

// The stored language chooses French only for "1"; nothing stored, or anything else, is English.
inline bool StoredLanguageIsFrench(SettingsStore& store) { return Read(store, setting::kLanguage, "") == "1"; }
// The language operation stores "1" for French and "2" for English.
inline void StoreLanguage(SettingsStore& store, bool french) { Write(store, setting::kLanguage, french ? "1" : "2"); }

}  // namespace core
