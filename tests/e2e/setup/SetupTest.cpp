// Qovixsetup under Wine, in a prefix of its own, installed from the unpacked release package:
// the window, install (twice), a folder without Qovix.exe, Qovix started from the system folder,
// uninstall (No, then Yes), uninstall while Qovix runs or a file is held, the refusal of a
// remaining copy, and the link.
#include "Fixture.h"
#include "Ids.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace e2e {
namespace {

// run-setup-e2e.sh unpacks the package and puts the helper programs there.
constexpr char kPackage[] = "C:\\qovix-package";
constexpr char kHelpers[] = "C:\\qovix-e2e";
constexpr char kSetupCaption[] = "Quorvel Install/Uninstall";
constexpr char kSystemMci[] = "C:\\windows\\system32\\MCI32.OCX";
// ExpectBox compares this text exactly, so the spelling and the \r\n pairs must match the
// installer's message character for character. The same holds for the question and the explanation
// below.
constexpr char kErrorText[] =
    "An unknown error occured, the installation did not complete succesfully\r\n\r\n"
    "Please send tell us about this problem by sending an e-mail to support@qovix.example";
constexpr char kUninstallQuestion[] = "Are you sure that you want to uninstall Quorvel from your computer?";
constexpr char kExplanation[] =
    "This is the install program of Quorvel. This program allows you to know the time and the moments you "
    "have been connected to the internet. Thank you for Choosing Quorvel for your internet connexion. Click "
    "Install to Proceed., or Uninstall to uninstall Quorvel from your Computer";

// The installer's controls.
const ids::ControlId kInstall = ids::setup::Command1, kCancel = ids::setup::Command2, kUninstall = ids::setup::Command3,
              kPicture = ids::setup::Picture1, kHeading = ids::setup::Label2, kExplanationId = ids::setup::Label1,
              kVisit = ids::setup::Label3, kLink = ids::setup::Label4;

// Gives the folder as UTF-8, or an empty string when the shell can't name it. The buffer belongs
// to the caller whether the call succeeds or fails, and CoTaskMemFree accepts null, so it is freed
// on both paths.
std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string out;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) out = Utf8(path);
    CoTaskMemFree(path);
    return out;
}
std::string Startup() { return KnownFolder(FOLDERID_Startup); }
std::string Desktop() { return KnownFolder(FOLDERID_Desktop); }
std::string StartupCopy() { return Startup() + "\\Qovix.exe"; }
std::string ShortcutPath() { return Desktop() + "\\Quorvel.lnk"; }
std::string InPackage(const char* file) { return std::string(kPackage) + "\\" + file; }

// True for a folder as well as a file. Any failure to read the attributes counts as absent, not
// just a missing path.
bool Exists(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

std::optional<std::string> Bytes(const std::string& path) { return ReadWholeFile(Wide(path)); }

// Empty when the attributes can't be read. An empty optional equals no time, so a vanished file
// also fails the comparison with kOld in the reinstall test.
std::optional<ULONGLONG> WriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    // The two 32-bit halves become one count of 100 ns units: high 29316075 and low 627916800 give
    // 125911584000000000, the start of the year 2000.
    return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

bool SetWriteTime(const std::string& path, ULONGLONG time) {
    // OPEN_EXISTING keeps a wrong path from creating an empty file, and FILE_WRITE_ATTRIBUTES is
    // all that SetFileTime needs; the contents are not opened for writing.
    Handle file(CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr));
    if (!file || file.get() == INVALID_HANDLE_VALUE) return false;
    // FILETIME holds the low half first. The first cast drops the upper 32 bits and the shift
    // brings them down, the reverse of WriteTime.
    FILETIME ft{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    // The two null arguments leave the creation and last access times as they were.
    return SetFileTime(file.get(), nullptr, nullptr, &ft) != FALSE;
}

// The fields of a shell link, read back through IShellLinkW.
struct LinkFields {
    std::string target, icon, description, workingDirectory;
    // -1 is neither the icon index 0 nor the SW_SHOWNORMAL the test expects, so a value that could
    // not be read shows up as a failure.
    int iconIndex = -1, showCmd = -1;
};

// Empty when the link object can't be made or the file can't be loaded. Once it is loaded, a
// single field that can't be read just keeps its default, so the caller's comparison names the
// field at fault.
std::optional<LinkFields> ReadShortcut(const std::string& path) {
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::optional<LinkFields> out;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            if (SUCCEEDED(file->Load(Wide(path).c_str(), STGM_READ))) {
                LinkFields f;
                // One buffer serves four calls. It is emptied between them so that a call which
                // succeeds without writing text can't pass on the previous field's text.
                wchar_t text[MAX_PATH + 1] = {};
                // SLGP_RAWPATH asks for the path as it is stored in the link, without expanding
                // environment variables.
                if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) f.target = Utf8(text);
                text[0] = 0;
                if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &f.iconIndex))) f.icon = Utf8(text);
                text[0] = 0;
                if (SUCCEEDED(link->GetDescription(text, MAX_PATH))) f.description = Utf8(text);
                text[0] = 0;
                if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) f.workingDirectory = Utf8(text);
                link->GetShowCmd(&f.showCmd);
                out = f;
            }
            // The interfaces are released before CoUninitialize, because they must not be used
            // once COM has been shut down on this thread.
            file->Release();
        }
        link->Release();
    }
    // Each successful CoInitializeEx, S_FALSE included, needs one CoUninitialize. A failed one,
    // for instance because the thread already uses another threading model, must not be balanced.
    if (SUCCEEDED(init)) CoUninitialize();
    return out;
}

// Compares whole paths of files or folders, ignoring case by ordinal rules: C:\windows\system32
// equals C:\Windows\System32. Nothing is normalised, so a trailing backslash or a short name makes
// two paths differ.
bool SameFolder(const std::string& a, const std::string& b) {
    return CompareStringOrdinal(Wide(a).c_str(), -1, Wide(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The https handler's command, set for a test and put back after it.
class HttpsHandler {
public:
    // Reads the old command before writing the new one; in the other order the destructor would
    // put back the test's own command. If the key can't be opened, key_ stays null, Set returns
    // false and ok() reports it.
    explicit HttpsHandler(const std::string& command) {
        RegCreateKeyExW(HKEY_CLASSES_ROOT, kKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
        wchar_t old[1024] = {};
        // The size offered is 2046 of the 2048 bytes, so the last character stays zero. A registry
        // string may be stored without its terminator, and the assignment to previous_ relies on
        // finding one.
        DWORD size = sizeof old - sizeof(wchar_t);
        if (key_ != nullptr && RegQueryValueExW(key_, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &size) ==
                                   ERROR_SUCCESS)
            previous_ = old;
        ok_ = Set(command);
    }
    ~HttpsHandler() {
        if (key_ == nullptr) return;
        if (previous_) {
            // The size is in bytes and includes the terminator: a command of 10 characters is
            // written as (10 + 1) * 2 = 22 bytes.
            RegSetValueExW(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(previous_->c_str()),
                           static_cast<DWORD>((previous_->size() + 1) * sizeof(wchar_t)));
        }
        RegCloseKey(key_);
    }
    // The object owns an open key and the duty to restore the command. A copy would do both a
    // second time, on a key already closed.
    HttpsHandler(const HttpsHandler&) = delete;
    HttpsHandler& operator=(const HttpsHandler&) = delete;
    bool ok() const { return ok_; }
    // Can be called again during a test to switch the command. It leaves previous_ alone, so what
    // the destructor writes back is still the command found at construction.
    bool Set(const std::string& command) {
        const std::wstring value = Wide(command);
        return key_ != nullptr && RegSetValueExW(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
                                      ERROR_SUCCESS;
    }

private:
    // Opened under HKEY_CLASSES_ROOT. The command is the key's default value, which is why the
    // registry calls pass a null value name.
    static constexpr wchar_t kKey[] = L"https\\shell\\open\\command";
    HKEY key_ = nullptr;
    std::optional<std::wstring> previous_;
    bool ok_ = false;
};

// Drives the installer through its window. The helpers act on Program(), which these tests use for
// the program started last, so a test that starts a second program must keep its own way back to
// the first.
class SetupTest : public ProgramTest {
protected:
    // The folders are checked before the clean-up because an empty one would turn StartupCopy()
    // into \Qovix.exe, a path at the root of the current drive. A fatal failure here keeps the
    // test body from running.
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_FALSE(Startup().empty());
        ASSERT_FALSE(Desktop().empty());
        // Each test starts on a machine where Qovix is not installed.
        for (const std::string& path : {std::string(kInstalledQovix), std::string(kSystemMci), StartupCopy(), ShortcutPath()}) {
            // DeleteFileW fails on a missing file, which is the normal case here, so only a file
            // that is there has to be deletable.
            if (Exists(path)) {
                ASSERT_TRUE(DeleteFileW(Wide(path).c_str())) << path << ": " << LastError();
            }
        }
    }

    // Starts Qovixsetup from `folder` and waits for its window.
    HWND StartSetup(const std::string& folder = kPackage) {
        // GoogleTest's ASSERT macros need a function that returns void. This one records the
        // failure with ADD_FAILURE and returns null, so each caller has to check the window
        // itself.
        auto program = Process::Start(folder + "\\Qovixsetup.exe");
        if (!program) {
            ADD_FAILURE() << "cannot start Qovixsetup.exe from " << folder << ": " << LastError();
            return nullptr;
        }
        // Handed to started_ before the wait, so the process is already on the fixture's list if
        // no window appears. The local optional is moved from and not used after this.
        started_.push_back(std::move(*program));
        HWND window = started_.back().WaitWindow(kSetupCaption, 30s);
        if (window == nullptr) {
            Shot("no-window");
            ADD_FAILURE() << "no window \"" << kSetupCaption << "\" within 30 s";
            return nullptr;
        }
        // Not being idle in time is recorded as a failure, but the window is still returned and
        // the test goes on.
        EXPECT_TRUE(started_.back().WaitIdle(15s));
        return window;
    }

    // Waits for a message box: its text, and exactly the buttons named.
    HWND ExpectBox(const std::string& title, const std::string& text, std::initializer_list<int> buttons,
                   const std::string& shot) {
        // Returns null when no box comes within 15 s. A wrong text or button is a non-fatal
        // failure: the box is still returned, so the test can answer it instead of leaving the
        // installer blocked behind it.
        HWND box = Program().WaitMessageBox(title, 15s);
        if (box == nullptr) {
            Shot(shot + "-missing");
            ADD_FAILURE() << "no message box \"" << title << "\"";
            return nullptr;
        }
        EXPECT_EQ(MessageBoxText(box), text);
        // Checks both ways: with {IDYES, IDNO} wanted, Yes and No must be there, and OK and Cancel
        // must not.
        for (int id : {IDOK, IDCANCEL, IDYES, IDNO}) {
            const bool wanted = std::find(buttons.begin(), buttons.end(), id) != buttons.end();
            EXPECT_EQ(GetDlgItem(box, id) != nullptr, wanted) << "button " << id << " of \"" << title << "\"";
        }
        Shot(shot, box);
        return box;
    }

    // Only the fact that the program ended within 15 s counts; its exit code is not looked at.
    bool Ends() {
        const auto code = Program().WaitExit(15s);
        return code.has_value();
    }

    // Install from the package, answered to the end.
    void Install() {
        // An ASSERT leaves only the function it stands in. Callers wrap Install and the two
        // helpers below in ASSERT_NO_FATAL_FAILURE, or the test would run on after a failed step.
        HWND window = StartSetup();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(PostClick(FindChildById(window, kInstall)));
        HWND box = ExpectBox("Complete", "Install Completed", {IDOK}, "install-completed");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
        ASSERT_TRUE(Ends()) << "the installer did not end after the install";
    }

    // Uninstal pressed and its question answered `answer`.
    void Uninstall(HWND window, int answer, const std::string& shot) {
        // Takes the window because one installer is asked several times in a test. It returns
        // right after the answer without waiting for the outcome, which the caller checks by the
        // next box or by the files.
        ASSERT_TRUE(PostClick(FindChildById(window, kUninstall)));
        HWND box = ExpectBox("Uninstall", kUninstallQuestion, {IDYES, IDNO}, shot);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(AnswerMessageBox(box, answer));
    }

    // "Uninstall Complete" answered, the installer ended and nothing left installed.
    void ExpectUninstallComplete(const std::string& shot) {
        HWND box = ExpectBox("Complete", "Uninstall Complete", {IDOK}, shot);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
        // The files are looked for after the process has ended, so the check can't race with a
        // removal still under way.
        EXPECT_TRUE(Ends());
        ExpectNothingInstalled();
    }

    void ExpectNothingInstalled() {
        EXPECT_FALSE(Exists(kInstalledQovix));
        EXPECT_FALSE(Exists(kSystemMci));
        EXPECT_FALSE(Exists(StartupCopy()));
        EXPECT_FALSE(Exists(ShortcutPath()));
    }
};

TEST_F(SetupTest, WindowShowsEveryControlAndCancelEndsIt) {
    HWND window = StartSetup();
    ASSERT_NE(window, nullptr);
    // These are window texts, so the ampersand that marks the access key is part of them: the
    // button drawn as Install reads &Install.
    const std::pair<int, const char*> texts[] = {
        {kInstall, "&Install"}, {kCancel, "&Cancel"},           {kUninstall, "Uninstal"},
        {kHeading, "Vexlon Quorvel 4.0"}, {kExplanationId, kExplanation}, {kVisit, "Please, visit our website: "},
        {kLink, "https://qovix.example/"}};
    for (const auto& [id, text] : texts) {
        HWND control = FindChildById(window, id);
        ASSERT_NE(control, nullptr) << "control " << id;
        EXPECT_EQ(Text(control), text);
        EXPECT_TRUE(Visible(control)) << text;
    }
    // Only its existence is checked; the picture has no text to compare, so it is not in the table
    // above.
    EXPECT_NE(FindChildById(window, kPicture), nullptr);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    // Without a maximise box and a sizing frame the user can't resize the window, so the layout
    // checked below is the one the user sees.
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
    EXPECT_EQ(style & WS_THICKFRAME, 0);
    // Nothing is cut off: every control lies inside the client area.
    RECT client{};
    GetClientRect(window, &client);
    // Treats the rectangle as its two corner points and moves them to screen coordinates, to
    // compare with Rect(). A client area of 400 by 300 whose origin is at (100, 120) becomes (100,
    // 120, 500, 420).
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    for (const auto& [id, text] : texts) {
        const RECT r = Rect(FindChildById(window, id));
        // Right and bottom are exclusive edges, so a control that ends exactly at the client
        // area's edge still fits.
        EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right && r.bottom <= client.bottom)
            << text << " reaches beyond the window";
    }
    // The keyboard starts on Install, the first of the buttons.
    GUITHREADINFO gui{};
    // GetGUIThreadInfo fails unless cbSize is set. It is used because GetFocus sees only the
    // calling thread's own queue, and the window belongs to another process.
    gui.cbSize = sizeof gui;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui));
    EXPECT_EQ(gui.hwndFocus, FindChildById(window, kInstall));
    Shot("window", window);
    // Tab walks the buttons in reading order and comes back round.
    for (int id : {kCancel, kUninstall, kInstall}) {
        // The key goes to the control that has the focus now. The wait below refreshes gui, so
        // each round tabs on from where the last one arrived; the third Tab must wrap round to
        // Install.
        ASSERT_TRUE(PressKey(gui.hwndFocus, VK_TAB));
        HWND expected = FindChildById(window, id);
        EXPECT_TRUE(WaitUntil(
            [&] {
                return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui) && gui.hwndFocus == expected;
            },
            5s))
            << "Tab did not reach control " << id;
    }

    ASSERT_TRUE(PostClick(FindChildById(window, kCancel)));
    EXPECT_TRUE(Ends()) << "Cancel did not end the installer";
    ExpectNothingInstalled();
}

// The window at 100, 125, 150 and 200 %: every text whole, measured inside Qovixsetup (the
// program started last) with each control's own font; Tab walks Install, Cancel, Uninstall.
class SetupScaled : public SetupTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // Set before the test body starts Qovixsetup, so the program meets this resolution from
        // its start.
        ASSERT_TRUE(SetDisplayDpi(GetParam())) << LastError();
    }
    // GoogleTest runs TearDown even after a fatal failure, so the 96 dpi the other tests start
    // with come back after a failed run too.
    void TearDown() override {
        SetupTest::TearDown();
        EXPECT_TRUE(SetDisplayDpi(96)) << LastError();
    }
};

TEST_P(SetupScaled, TheWindowShowsEveryTextWholeAndTabWalksTheButtons) {
    const std::string at = std::to_string(GetParam());
    HWND window = StartSetup();
    ASSERT_NE(window, nullptr);
    // The tab walk begins at Install, so the focus has to have arrived there first.
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(window) == FindChildById(window, kInstall); }, 5s))
        << "the focus is not on Install";
    ExpectFits(window, "setup-" + at);
    ExpectTabWalk(window, {kInstall, kCancel, kUninstall}, "setup-" + at);
    ASSERT_TRUE(PostClick(FindChildById(window, kCancel)));
    EXPECT_TRUE(Ends()) << "Cancel did not end the installer";
}

// The scale is dpi / 96, so 120 is 125 %. The generator gives names such as dpi120; GoogleTest
// accepts only letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(SetupTest, SetupScaled, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& info) { return "dpi" + std::to_string(info.param); });

TEST_F(SetupTest, TheProgramFileCarriesItsVersionIconAndElevationRequest) {
    const std::wstring path = Wide(InPackage("Qovixsetup.exe"));
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << LastError();
    std::string data(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // info points into data and is not a copy, so data has to outlive its use.
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length));
    EXPECT_EQ(info->dwFileVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(info->dwFileVersionLS, MAKELONG(32, 0));
    EXPECT_EQ(info->dwProductVersionMS, MAKELONG(0, 4));
    EXPECT_EQ(info->dwProductVersionLS, MAKELONG(54, 0));

    // Maps the file for its resources only: no code of the installer runs and no elevation is
    // needed.
    HMODULE image = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(image, nullptr) << LastError();
    EXPECT_NE(FindResourceW(image, MAKEINTRESOURCEW(1), RT_GROUP_ICON), nullptr) << "no icon";
    HRSRC manifest = FindResourceW(image, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifest, nullptr) << "no manifest";
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(image, manifest)));
    // A resource has no terminating zero, so its length comes from SizeofResource. The text is
    // copied because the bytes are gone after FreeLibrary.
    const std::string text(bytes, SizeofResource(image, manifest));
    EXPECT_NE(text.find("level=\"requireAdministrator\""), std::string::npos);
    FreeLibrary(image);
}

TEST_F(SetupTest, InstallsFromThePackageAndAgain) {
    ASSERT_NO_FATAL_FAILURE(Install());

    const auto qovix = Bytes(InPackage("Qovix.exe"));
    const auto mci = Bytes(InPackage("MCI32.OCX"));
    // Two empty optionals compare equal. Without this check, a package file and an installed file
    // that both could not be read would pass as identical.
    ASSERT_TRUE(qovix && mci);
    EXPECT_EQ(Bytes(kInstalledQovix), qovix) << "system folder copy";
    EXPECT_EQ(Bytes(kSystemMci), mci) << "system folder control";
    EXPECT_EQ(Bytes(StartupCopy()), qovix) << "Startup copy";
    const auto link = ReadShortcut(ShortcutPath());
    ASSERT_TRUE(link) << "no readable shortcut at " << ShortcutPath();
    EXPECT_TRUE(SameFolder(link->target, "C:\\Windows\\System32\\Qovix.exe")) << link->target;
    EXPECT_EQ(link->showCmd, SW_SHOWNORMAL);
    EXPECT_TRUE(SameFolder(link->icon, "C:\\Windows\\System32\\Qovix.exe")) << link->icon;
    EXPECT_EQ(link->iconIndex, 0);
    EXPECT_EQ(link->description, "Quorvel 4.0");
    EXPECT_TRUE(SameFolder(link->workingDirectory, Desktop())) << link->workingDirectory;

    // Again: the copies stay as they are (an old write time shows any rewrite), the shortcut is
    // written anew.
    constexpr ULONGLONG kOld = 125911584000000000ULL;  // 1 January 2000
    for (const std::string& path : {std::string(kInstalledQovix), std::string(kSystemMci), StartupCopy()})
        ASSERT_TRUE(SetWriteTime(path, kOld)) << path;
    // Removed so that a shortcut found after the second install can only come from that install.
    ASSERT_TRUE(DeleteFileW(Wide(ShortcutPath()).c_str()));
    ASSERT_NO_FATAL_FAILURE(Install());
    for (const std::string& path : {std::string(kInstalledQovix), std::string(kSystemMci), StartupCopy()})
        EXPECT_EQ(WriteTime(path), kOld) << path << " was written again";
    const auto again = ReadShortcut(ShortcutPath());
    ASSERT_TRUE(again) << "the second install wrote no shortcut";
    EXPECT_EQ(again->description, "Quorvel 4.0");
}

TEST_F(SetupTest, AFolderWithoutQovixShowsTheErrorAndMakesNothing) {
    const std::string folder = "C:\\qovix-noprogram";
    // The result is ignored because the folder may be left from an earlier run; the copies below
    // fail if it can't be used. A Qovix.exe in it is deleted for the same reason.
    CreateDirectoryW(Wide(folder).c_str(), nullptr);
    DeleteFileW(Wide(folder + "\\Qovix.exe").c_str());
    ASSERT_TRUE(CopyFileW(Wide(InPackage("Qovixsetup.exe")).c_str(), Wide(folder + "\\Qovixsetup.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(Wide(InPackage("MCI32.OCX")).c_str(), Wide(folder + "\\MCI32.OCX").c_str(), FALSE));

    HWND window = StartSetup(folder);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PostClick(FindChildById(window, kInstall)));
    HWND box = ExpectBox("Error", kErrorText, {IDOK}, "install-error");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    // MCI32.OCX was there to be copied, so this also shows that the failed install leaves no part
    // of itself behind.
    ExpectNothingInstalled();
    // The window stays for another try.
    EXPECT_TRUE(Program().Running());
    EXPECT_TRUE(Visible(window));
    ASSERT_TRUE(PostClick(FindChildById(window, kCancel)));
    EXPECT_TRUE(Ends());
}

TEST_F(SetupTest, QovixRunsInstalledThenUninstallAsksRemovesAndKeepsTheSettings) {
    ASSERT_NO_FATAL_FAILURE(Install());

    // Qovix starts from the system folder and keeps its settings.
    HWND qovix = StartQovix();
    ASSERT_NE(qovix, nullptr);
    Shot("qovix-installed", qovix);
    // Qovix writes the setting some time after its window appears, so the test waits for it.
    // Stopped too early, there would be nothing to compare after the uninstall.
    ASSERT_TRUE(WaitUntil([] { return ReadSetting(setting::kTop).has_value(); }, 15s))
        << "Qovix saved no window place";
    const auto top = ReadSetting(setting::kTop);
    // Stopped before the installer starts: with Qovix still running, the uninstall would be
    // refused, as the next test shows.
    ASSERT_TRUE(Program().Kill());

    HWND window = StartSetup();
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(Uninstall(window, kIdNo, "uninstall-question"));
    // No: nothing changed, the window stays.
    EXPECT_TRUE(Exists(kInstalledQovix));
    EXPECT_TRUE(Exists(kSystemMci));
    EXPECT_TRUE(Exists(StartupCopy()));
    EXPECT_TRUE(Exists(ShortcutPath()));
    EXPECT_TRUE(Program().Running());

    ASSERT_NO_FATAL_FAILURE(Uninstall(window, kIdYes, "uninstall-question-again"));
    ASSERT_NO_FATAL_FAILURE(ExpectUninstallComplete("uninstall-complete"));
    EXPECT_EQ(ReadSetting(setting::kTop), top) << "the uninstall touched the settings";

    // A copy left elsewhere (the package's) refuses to start.
    auto remaining = Process::Start(InPackage("Qovix.exe"));
    ASSERT_TRUE(remaining) << LastError();
    // Put on the list so that Program(), and with it ExpectBox and Ends, now means this copy and
    // no longer the installer.
    started_.push_back(std::move(*remaining));
    HWND box = ExpectBox("Error", "Cannot run Quorvel, please verify that the program is installed", {IDOK},
                         "remaining-copy-refused");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    EXPECT_TRUE(Ends()) << "the remaining copy did not end";
}

// Qovix running from the system folder: Uninstal removes nothing and asks the user to quit it;
// a file another program holds open stays and is named with the system's reason; once both are
// gone, everything goes and "Uninstall Complete" says so.
TEST_F(SetupTest, UninstallWhileQovixRunsRemovesNothingAndNamesAFileThatStays) {
    ASSERT_NO_FATAL_FAILURE(Install());
    HWND qovix = StartQovix();
    ASSERT_NE(qovix, nullptr);
    const std::size_t qovixAt = started_.size() - 1;  // started_ grows: no reference into it

    HWND window = StartSetup();
    ASSERT_NE(window, nullptr);
    ASSERT_NO_FATAL_FAILURE(Uninstall(window, kIdYes, "uninstall-question"));
    HWND box = ExpectBox("Uninstall",
                    "Quorvel is running, and a running program cannot be removed. Please quit it first (Exit, in the "
                    "menu of its icon in the notification area), then press Uninstal again.",
                    {IDOK}, "uninstall-qovix-running");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    for (const std::string& path : {std::string(kInstalledQovix), std::string(kSystemMci), StartupCopy(), ShortcutPath()})
        EXPECT_TRUE(Exists(path)) << path << " was removed from under the running program";
    EXPECT_TRUE(started_[qovixAt].Running());
    EXPECT_TRUE(Program().Running()) << "the installer stays for another try";

    // Qovix quits; another program still holds the control open.
    ASSERT_TRUE(started_[qovixAt].Kill());
    // Sharing for reading but not for deletion makes DeleteFileW fail with a sharing violation for
    // as long as this handle is open.
    qovix_e2e::FileHandle held(
        CreateFileW(Wide(kSystemMci).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held) << LastError();
    ASSERT_NO_FATAL_FAILURE(Uninstall(window, kIdYes, "uninstall-question-held"));
    // ExpectBox is not used here because it compares the whole text, and the system's reason
    // inside this message is not a fixed string.
    box = Program().WaitMessageBox("Error", 15s);
    ASSERT_NE(box, nullptr) << "no message naming the file that stays";
    const std::string text = MessageBoxText(box);
    const std::string named = std::string("\r\n\r\nC:\\Windows\\System32\\MCI32.OCX: ");
    // rfind with position 0 can match only at the very start, so this tests that the message
    // begins with the sentence.
    EXPECT_EQ(text.rfind("The uninstall did not complete: these files could not be removed.", 0), 0u) << text;
    const auto at = text.find(named);
    ASSERT_NE(at, std::string::npos) << text;
    // Takes what lies between the file's name and the next line end. With the list right after the
    // 65-character sentence, at is 65 and the reason starts at 65 + 35 = 100. If no line end
    // follows, the count is huge and substr stops at the end of the text.
    const std::string why = text.substr(at + named.size(), text.find('\r', at + named.size()) - at - named.size());
    EXPECT_FALSE(why.empty()) << "no reason given: " << text;
    EXPECT_EQ(text.find("Qovix.exe"), std::string::npos) << "only the file that stays is named: " << text;
    Shot("uninstall-file-stays", box);
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    EXPECT_TRUE(Exists(kSystemMci));
    // One file that stays doesn't hold back the others: the rest of the installation is gone
    // already.
    EXPECT_FALSE(Exists(kInstalledQovix));
    EXPECT_FALSE(Exists(StartupCopy()));
    EXPECT_FALSE(Exists(ShortcutPath()));
    EXPECT_TRUE(Program().Running()) << "the installer stays for another try";

    // Closes the handle, so the control can be deleted now. The last uninstall finds the other
    // files missing and must still report success.
    held.reset();
    ASSERT_NO_FATAL_FAILURE(Uninstall(window, kIdYes, "uninstall-question-last"));
    ASSERT_NO_FATAL_FAILURE(ExpectUninstallComplete("uninstall-complete-at-last"));
}

// A user's click on the address: the static reports it on the button's release.
void ClickLabel(HWND label) {
    // Posted, so the test doesn't wait while the installer handles the click, which can end in a
    // modal box. The point (4, 4) is in the label's own coordinates, and the real mouse pointer
    // stays where it is.
    PostMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(label, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

TEST_F(SetupTest, TheLinkOpensTheAddressInTheBrowserOrSaysItCannot) {
    // Earlier tests may have left lines in the log; the first line read below has to come from
    // this test's click.
    ASSERT_TRUE(ClearRecordedStarts()) << LastError();
    std::string command = kHelpers;
    // Builds "C:\qovix-e2e\qovix_e2e_recorder.exe" "%1" with both parts quoted. The shell puts the
    // address in place of %1.
    command.insert(0, 1, '"');
    command.append("\\qovix_e2e_recorder.exe\" \"%1\"");
    HttpsHandler handler(command);
    ASSERT_TRUE(handler.ok()) << LastError();

    HWND window = StartSetup();
    ASSERT_NE(window, nullptr);
    HWND link = FindChildById(window, kLink);
    ASSERT_NE(link, nullptr);
    ClickLabel(link);
    std::vector<std::string> opened;
    // The lambda stores each reading in opened, so the lines that ended the wait are the ones
    // examined next.
    EXPECT_TRUE(WaitUntil([&] { return !(opened = RecordedStarts()).empty(); }, 20s)) << "the browser was not started";
    if (!opened.empty()) {
        EXPECT_NE(opened[0].find("https://qovix.example/"), std::string::npos) << opened[0];
    }
    // Success here means that no box comes, so this line takes the full second when it passes.
    EXPECT_EQ(Program().WaitMessageBox(kAppTitle, 1s), nullptr);
    EXPECT_TRUE(Program().Running());

    // No browser to be had: the installer says so and goes on.
    ASSERT_TRUE(handler.Set("\"C:\\nowhere\\browser.exe\" \"%1\""));
    ClickLabel(link);
    HWND box = ExpectBox(kAppTitle, "Your browser could not be opened. Please visit https://qovix.example/ yourself.",
                         {IDOK}, "link-failed");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(AnswerMessageBox(box, kIdOk));
    EXPECT_TRUE(Program().Running());
    // The close box ends it too.
    ASSERT_TRUE(PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0));
    EXPECT_TRUE(Ends()) << "the close box did not end the installer";
}

}  // namespace
}  // namespace e2e
