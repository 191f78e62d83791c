// Qovixsetup: install, uninstall, cancel and the link, against in-memory files and folders.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "doubles/Doubles.h"
#include "doubles/MemorySetupOs.h"
#include "setup/Form1.h"

namespace {

constexpr char kHere[] = "D:\\Qovix-4.0.54-win64";
// The rig does not set the Startup and Desktop folders, so these two texts must match what the
// in-memory system answers for them.
constexpr char kStartup[] = "C:\\Users\\me\\Startup";
constexpr char kDesktop[] = "C:\\Users\\me\\Desktop";
const std::string kSourceQovix = std::string(kHere) + "\\Qovix.exe";
const std::string kSourceMci = std::string(kHere) + "\\MCI32.OCX";
const std::string kStartupCopy = std::string(kStartup) + "\\Qovix.exe";
const std::string kLink = std::string(kDesktop) + "\\Quorvel.lnk";
constexpr char kSystemQovix[] = "C:\\Windows\\System32\\Qovix.exe";
constexpr char kSystemMci[] = "C:\\Windows\\System32\\MCI32.OCX";

// Compared character for character, line breaks included, so a change to the wording in the form
// has to be made here as well.
const std::string kErrorText =
    "An unknown error occured, the installation did not complete succesfully\r\n\r\n"
    "Please send tell us about this problem by sending an e-mail to support@qovix.example";

// The installer started from the unpacked package, on a machine without Qovix.
struct SetupRig {
    // The form is built on the two doubles and so is declared after them; that also destroys it
    // before them.
    doubles::FakeApp app;
    doubles::MemorySetupOs os;
    setup::Form1 form{app, os};

    SetupRig() {
        app.path = kHere;
        // The two files have different contents, so a copy that mixed them up would show in the
        // comparisons.
        os.files[kSourceQovix] = "Qovix 4.0.54";
        os.files[kSourceMci] = "MCI 4.0.54";
    }
    // Files that a run has put where the installer installs.
    std::map<std::string, std::string> Installed() const {
        std::map<std::string, std::string> out;
        // rfind with position 0 tries only the start of the path, which makes it a prefix test:
        // everything outside the package folder is kept, including files that a test planted there
        // itself.
        for (const auto& [path, content] : os.files)
            if (path.rfind(kHere, 0) != 0) out[path] = content;
        return out;
    }
    // Titles in the order in which the messages appeared, for tests that follow a whole
    // conversation.
    std::vector<std::string> Titles() const {
        std::vector<std::string> t;
        for (const auto& s : app.shown) t.push_back(s.title);
        return t;
    }
};

void ExpectError(const SetupRig& q) {
    // Guards the use of shown[0] below. A failed ASSERT leaves only this helper, and the calling
    // test goes on. Exactly one message is required, so a caller must have no earlier ones left in
    // the rig.
    ASSERT_EQ(q.app.shown.size(), 1u);
    EXPECT_EQ(q.app.shown[0].text, kErrorText);
    EXPECT_EQ(q.app.shown[0].title, "Error");
    EXPECT_EQ(q.app.shown[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_FALSE(q.app.ended) << "a failed install leaves the window open";
}

TEST(SetupInstall, PutsTheFourFilesInPlaceAndEnds) {
    SetupRig q;
    q.form.Command1.RaiseClick();

    // The in-memory system lists a saved shortcut among the files too, with its target as content,
    // so one comparison covers the three copies and the link.
    const std::map<std::string, std::string> expected{{kSystemQovix, "Qovix 4.0.54"},
                                                      {kSystemMci, "MCI 4.0.54"},
                                                      {kStartupCopy, "Qovix 4.0.54"},
                                                      {kLink, "link to C:\\Windows\\System32\\Qovix.exe"}};
    EXPECT_EQ(q.Installed(), expected);
    // The link leads to the copy in the system folder, not to the package, which the user may
    // delete after installing.
    const setup::Shortcut link{kSystemQovix, 1, kSystemQovix, "Quorvel 4.0", kDesktop};
    EXPECT_EQ(q.os.shortcuts.at(kLink), link);
    // The order matters to the failure cases further down: what remains after a failure is exactly
    // what comes before it in this list.
    const std::vector<std::string> order{"copy " + kSourceQovix + " > " + kSystemQovix,
                                         "copy " + kSourceMci + " > " + kSystemMci,
                                         "copy " + kSourceQovix + " > " + kStartupCopy, "shortcut " + kLink};
    EXPECT_EQ(q.os.log, order);
    ASSERT_EQ(q.app.shown.size(), 1u);
    EXPECT_EQ(q.app.shown[0].text, "Install Completed");
    EXPECT_EQ(q.app.shown[0].title, "Complete");
    EXPECT_EQ(q.app.shown[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_TRUE(q.app.ended);
}

TEST(SetupInstall, TwiceChangesNoCopiedFileAndWritesTheShortcutAgain) {
    SetupRig q;
    q.form.Command1.RaiseClick();
    // A newer package, and a shortcut the user has changed since.
    q.os.files[kSourceQovix] = "Qovix newer";
    // With both sources changed, a copy made again would show in the contents of the installed
    // files as well as in the log.
    q.os.files[kSourceMci] = "MCI newer";
    q.os.shortcuts[kLink].description = "edited";
    // The log, the messages and the end flag still hold the first run's results; cleared, they
    // speak for the second run alone.
    q.os.log.clear();
    q.app.shown.clear();
    q.app.ended = false;

    q.form.Command1.RaiseClick();
    // No copy is even tried when the target exists, while the shortcut is saved every time, which
    // is what undoes the edited description.
    EXPECT_EQ(q.os.log, std::vector<std::string>{"shortcut " + kLink});
    EXPECT_EQ(q.os.files.at(kSystemQovix), "Qovix 4.0.54");
    EXPECT_EQ(q.os.files.at(kSystemMci), "MCI 4.0.54");
    EXPECT_EQ(q.os.files.at(kStartupCopy), "Qovix 4.0.54");
    EXPECT_EQ(q.os.shortcuts.at(kLink).description, "Quorvel 4.0");
    EXPECT_EQ(q.Titles(), std::vector<std::string>{"Complete"});
    EXPECT_TRUE(q.app.ended);
}

// Each failure stops the install at once with the one message; what was done before stays.
TEST(SetupInstall, FirstFailureStopsWithTheErrorAndKeepsWhatWasDone) {
    struct Case {
        const char* name;
        // Applied to a new rig before the click, so the cases cannot affect one another.
        std::function<void(SetupRig&)> arrange;
        std::map<std::string, std::string> installed;  // afterwards
    };
    // The expected files follow from the order of the steps. Without MCI32.OCX the first copy is
    // already made, so one file remains; with Startup not writable, two remain. A folder that
    // cannot be found leaves none, not even the system copies, so both folders have to be known
    // before the first copy.
    const std::vector<Case> cases{
        {"no Qovix.exe beside the installer", [](SetupRig& q) { q.os.files.erase(kSourceQovix); }, {}},
        {"system copy present, no Qovix.exe beside the installer, none in Startup",
         [](SetupRig& q) {
             // The copy already in the system folder makes the first step unnecessary, so the
             // missing source goes unnoticed there and MCI32.OCX is still copied. The Startup copy
             // then needs the source and fails, which leaves two files.
             q.os.files.erase(kSourceQovix);
             q.os.files[kSystemQovix] = "Qovix old";
         },
         {{kSystemQovix, "Qovix old"}, {kSystemMci, "MCI 4.0.54"}}},
        {"no MCI32.OCX beside the installer", [](SetupRig& q) { q.os.files.erase(kSourceMci); },
         {{kSystemQovix, "Qovix 4.0.54"}}},
        {"the system folder cannot be written",
         [](SetupRig& q) { q.os.unwritable.insert("C:\\Windows\\System32"); }, {}},
        {"the Startup folder cannot be written", [](SetupRig& q) { q.os.unwritable.insert(kStartup); },
         {{kSystemQovix, "Qovix 4.0.54"}, {kSystemMci, "MCI 4.0.54"}}},
        {"the shortcut cannot be saved", [](SetupRig& q) { q.os.shortcutsWork = false; },
         {{kSystemQovix, "Qovix 4.0.54"}, {kSystemMci, "MCI 4.0.54"}, {kStartupCopy, "Qovix 4.0.54"}}},
        {"no Startup folder", [](SetupRig& q) { q.os.folders.erase(setup::Folder::Startup); }, {}},
        {"no Desktop folder", [](SetupRig& q) { q.os.folders.erase(setup::Folder::Desktop); }, {}},
        // A hidden system copy counts as absent; writing over it fails.
        {"a hidden system copy that cannot be replaced",
         [](SetupRig& q) {
             q.os.files[kSystemQovix] = "hidden";
             q.os.hidden.insert(kSystemQovix);
             // Here the set names a single file and not a folder, so MCI32.OCX could still be
             // written. Were the hidden file taken as present, the install would go on and the
             // expected map would not match.
             q.os.unwritable.insert(kSystemQovix);
         },
         {{kSystemQovix, "hidden"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupRig q;
        c.arrange(q);
        q.form.Command1.RaiseClick();
        ExpectError(q);
        EXPECT_EQ(q.Installed(), c.installed);
        // The shortcut is the last step, so no failure may leave one behind.
        EXPECT_TRUE(q.os.shortcuts.empty());
    }
}

TEST(SetupInstall, AnotherTryAfterAFailureSkipsTheCopiesMade) {
    SetupRig q;
    // The first try makes both system copies and then stops at the Startup copy.
    q.os.unwritable.insert(kStartup);
    q.form.Command1.RaiseClick();
    ExpectError(q);
    q.os.unwritable.clear();
    q.os.log.clear();
    q.form.Command1.RaiseClick();
    // Only the two steps that were still missing appear; the system copies from the first try are
    // found and left alone.
    EXPECT_EQ(q.os.log, (std::vector<std::string>{"copy " + kSourceQovix + " > " + kStartupCopy, "shortcut " + kLink}));
    // The messages were not cleared in between, so both tries show here.
    EXPECT_EQ(q.Titles(), (std::vector<std::string>{"Error", "Complete"}));
    EXPECT_TRUE(q.app.ended);
}

// Installed as a whole, for the uninstall.
void InstallFirst(SetupRig& q) {
    q.form.Command1.RaiseClick();
    // Wipes what the install recorded, so that a test's counts and logs begin with the uninstall.
    q.os.log.clear();
    q.app.shown.clear();
    q.app.ended = false;
}

TEST(SetupUninstall, AsksThenDeletesTheFourFilesAndEnds) {
    SetupRig q;
    q.form.Command1.RaiseClick();
    q.app.shown.clear();
    q.app.ended = false;
    // A neighbour in the same folder, to show that the uninstall deletes by file name and leaves
    // the rest of the folder.
    q.os.files["C:\\Windows\\System32\\other.dll"] = "not ours";
    // The answer waits in the double for the question box; it has to be set before the click,
    // which runs the whole uninstall.
    q.app.answers = {ui::vbYes};
    q.form.Command3.RaiseClick();

    ASSERT_EQ(q.app.shown.size(), 2u);
    EXPECT_EQ(q.app.shown[0].text, "Are you sure that you want to uninstall Quorvel from your computer?");
    EXPECT_EQ(q.app.shown[0].title, "Uninstall");
    EXPECT_EQ(q.app.shown[0].style, ui::vbYesNo | ui::vbQuestion);
    EXPECT_EQ(q.app.shown[1].text, "Uninstall Complete");
    EXPECT_EQ(q.app.shown[1].title, "Complete");
    EXPECT_EQ(q.app.shown[1].style, ui::vbOKOnly | ui::vbInformation);
    const std::map<std::string, std::string> left{{"C:\\Windows\\System32\\other.dll", "not ours"}};
    EXPECT_EQ(q.Installed(), left);
    EXPECT_TRUE(q.app.ended);
}

TEST(SetupUninstall, AnythingButYesChangesNothing) {
    // None of these is zero, so code that tested the answer for being true instead of equal to
    // vbYes would delete files and fail here.
    for (int answer : {ui::vbNo, ui::vbCancel, ui::vbOK}) {
        SCOPED_TRACE(answer);
        SetupRig q;
        InstallFirst(q);
        // A copy of the map, not a reference, so it keeps the state before the click.
        const auto before = q.os.files;
        q.app.answers = {answer};
        q.form.Command3.RaiseClick();
        EXPECT_EQ(q.os.files, before);
        EXPECT_TRUE(q.os.log.empty());
        EXPECT_EQ(q.app.shown.size(), 1u);
        EXPECT_FALSE(q.app.ended);
    }
}

// Qovix running (its single-instance mutex held): the user is asked to quit it and nothing is
// removed; the window stays for another try, which then removes everything.
TEST(SetupUninstall, WhileQovixRunsNothingIsRemovedAndTheUserIsAskedToQuitIt) {
    SetupRig q;
    InstallFirst(q);
    const auto before = q.os.files;
    q.os.qovixRunning = true;
    q.app.answers = {ui::vbYes};
    q.form.Command3.RaiseClick();
    EXPECT_EQ(q.os.files, before);
    // Stricter than unchanged files: a delete that was tried and failed would also leave an entry
    // in the log.
    EXPECT_TRUE(q.os.log.empty()) << "nothing tried";
    // The question still comes first and the request to quit follows the yes.
    ASSERT_EQ(q.app.shown.size(), 2u);
    EXPECT_EQ(q.app.shown[1].text,
              "Quorvel is running, and a running program cannot be removed. Please quit it first (Exit, in the menu "
              "of its icon in the notification area), then press Uninstal again.");
    EXPECT_EQ(q.app.shown[1].title, "Uninstall");
    EXPECT_EQ(q.app.shown[1].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_FALSE(q.app.ended);

    q.os.qovixRunning = false;
    q.app.answers = {ui::vbYes};
    q.form.Command3.RaiseClick();
    EXPECT_TRUE(q.Installed().empty());
    // Two messages for each try: the question and the request to quit share the title "Uninstall",
    // then comes the second question and its "Complete".
    EXPECT_EQ(q.Titles(), (std::vector<std::string>{"Uninstall", "Uninstall", "Uninstall", "Complete"}));
    EXPECT_TRUE(q.app.ended);
}

// A file that cannot be removed is named with the system's reason, never "Uninstall Complete";
// the others go, a file already missing counts as removed, and the window stays for another try.
TEST(SetupUninstall, AFileThatStaysIsNamedWithWhyAndTheRestGoes) {
    SetupRig q;
    InstallFirst(q);
    q.os.inUse.insert(kSystemMci);   // held by another program
    q.os.files.erase(kStartupCopy);  // the user deleted it already
    q.app.answers = {ui::vbYes};
    q.form.Command3.RaiseClick();
    // The in-use file did not stop the work: the system Qovix.exe before it and the link after it
    // are both gone.
    EXPECT_EQ(q.Installed(), (std::map<std::string, std::string>{{kSystemMci, "MCI 4.0.54"}}));
    // Four entries, although one delete fails and another finds no file. The missing Startup copy
    // counts as done, so the message below names only MCI32.OCX.
    EXPECT_EQ(q.os.log.size(), 4u) << "every removal is tried";
    ASSERT_EQ(q.app.shown.size(), 2u);
    EXPECT_EQ(q.app.shown[1].text,
              std::string("The uninstall did not complete: these files could not be removed.\r\n\r\n") + kSystemMci +
                  ": The process cannot access the file because it is being used by another process.\r\n\r\n"
                  "Please close any program that uses them, then press Uninstal again.");
    EXPECT_EQ(q.app.shown[1].title, "Error");
    EXPECT_EQ(q.app.shown[1].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_FALSE(q.app.ended);

    // Only MCI32.OCX is left for this try. The other three are missing by now and count as
    // removed, so the uninstall can complete.
    q.os.inUse.clear();
    q.app.answers = {ui::vbYes};
    q.form.Command3.RaiseClick();
    EXPECT_TRUE(q.Installed().empty());
    EXPECT_EQ(q.app.shown.back().text, "Uninstall Complete");
    EXPECT_TRUE(q.app.ended);
}

// A folder the shell cannot give skips the removal in it, never a path without the folder, and
// the message says what was not looked for.
TEST(SetupUninstall, AMissingFolderSkipsOnlyTheRemovalThatNeedsItAndSaysSo) {
    const std::string notFound = ": the folder could not be found, so it was not removed.";
    struct Case {
        const char* name;
        std::vector<setup::Folder> missing;
        // The whole log in order: the two system files, the Startup copy, then the link, less
        // those whose folder is missing.
        std::vector<std::string> deletions;
        // The lines that the error message must list, in the same order as the skipped removals.
        std::vector<std::string> named;
    };
    const std::vector<Case> cases{
        {"no Startup folder", {setup::Folder::Startup},
         {std::string("delete ") + kSystemQovix, std::string("delete ") + kSystemMci, "delete " + kLink},
         {"Qovix.exe in your Startup folder" + notFound}},
        {"no Desktop folder", {setup::Folder::Desktop},
         {std::string("delete ") + kSystemQovix, std::string("delete ") + kSystemMci, "delete " + kStartupCopy},
         {"Quorvel.lnk on your desktop" + notFound}},
        {"neither", {setup::Folder::Startup, setup::Folder::Desktop},
         {std::string("delete ") + kSystemQovix, std::string("delete ") + kSystemMci},
         {"Qovix.exe in your Startup folder" + notFound, "Quorvel.lnk on your desktop" + notFound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupRig q;
        // The install has to run while both folders are still known, since without one of them it
        // stops before copying anything.
        InstallFirst(q);
        for (setup::Folder f : c.missing) q.os.folders.erase(f);
        q.app.answers = {ui::vbYes};
        q.form.Command3.RaiseClick();
        EXPECT_EQ(q.os.log, c.deletions);
        EXPECT_EQ(q.Titles(), (std::vector<std::string>{"Uninstall", "Error"}));
        // Built with the form's own function, so this checks which entries are listed. The wording
        // around them is pinned as literal text in AFileThatStaysIsNamedWithWhyAndTheRestGoes.
        EXPECT_EQ(q.app.shown.back().text, setup::Form1::UninstallErrorText(c.named));
        EXPECT_FALSE(q.app.ended);
    }
}

TEST(SetupCancel, EndsAtOnceAskingAndChangingNothing) {
    // No answer is prepared, because no question may be asked.
    SetupRig q;
    q.form.Command2.RaiseClick();
    EXPECT_TRUE(q.app.ended);
    EXPECT_TRUE(q.app.shown.empty());
    EXPECT_TRUE(q.os.log.empty());
}

TEST(SetupLink, OpensTheMakersAddressInTheBrowser) {
    SetupRig q;
    // The caption and the opened address are checked separately, so the text the user sees and the
    // page that opens cannot drift apart.
    EXPECT_EQ(q.form.Label4.Caption(), "https://qovix.example/");
    q.form.Label4.RaiseClick();
    // Compares the whole list, so opening the page twice for one click would fail.
    EXPECT_EQ(q.os.opened, std::vector<std::string>{"https://qovix.example/"});
    EXPECT_TRUE(q.app.shown.empty());
    EXPECT_FALSE(q.app.ended);
}

TEST(SetupLink, SaysSoAndGoesOnWhenTheBrowserCannotOpen) {
    SetupRig q;
    // Makes the in-memory system refuse to open the address.
    q.os.browser = false;
    q.form.Label4.RaiseClick();
    ASSERT_EQ(q.app.shown.size(), 1u);
    EXPECT_EQ(q.app.shown[0].text, "Your browser could not be opened. Please visit https://qovix.example/ yourself.");
    EXPECT_EQ(q.app.shown[0].title, "Vexlon Quorvel");
    EXPECT_EQ(q.app.shown[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_FALSE(q.app.ended);
    // The buttons still work afterwards.
    q.form.Command1.RaiseClick();
    // A completed install ends the program, so this shows that the failed link left the form able
    // to do its work.
    EXPECT_TRUE(q.app.ended);
}

}  // namespace
