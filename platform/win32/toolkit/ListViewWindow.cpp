// ListView: a virtual report view that reads its rows from the model.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win32/Text.h"
#include "platform/win32/toolkit/Peers.h"

namespace win32 {

namespace {

class ListViewWindow : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    void Create() override {
        const DWORD style = WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
        CreateChild(WC_LISTVIEWW, style, WS_EX_CLIENTEDGE);
        if (!hwnd_) return;
        const DWORD ex = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER;
        ::SendMessageW(hwnd_.get(), LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
        SyncColumns();
        OnPosted();
    }

    void OnChanged(ui::Prop what) override {
        switch (what) {
        case ui::Prop::Columns: SyncColumns(); break;
        case ui::Prop::Items: {
            if (syncPosted_) break;
            // Out of view (the board closed, the form in the tray), a row's new text waits for the
            // paint that comes with the view: only a new count must reach the window.
            auto& list = static_cast<ui::ListView&>(control_);
            if (hwnd_ && !InView(hwnd_.get()) &&
                ::SendMessageW(hwnd_.get(), LVM_GETITEMCOUNT, 0, 0) == static_cast<LRESULT>(list.ItemCount())) {
                (void)list.TakeChangedRows();
                break;
            }
            // Rows arrive one by one, a hundred thousand at a start-up rebuild: the window
            // learns the count once per burst.
            syncPosted_ = true;
            form_.PostSync(id_);
            break;
        }
        case ui::Prop::Text: break;
        default: ControlWindow::OnChanged(what); break;
        }
    }

    void OnPosted() override {
        syncPosted_ = false;
        if (!hwnd_) return;
        auto& list = static_cast<ui::ListView&>(control_);
        const ui::ListView::ChangedRows changed = list.TakeChangedRows();
        const auto count = static_cast<WPARAM>(list.ItemCount());
        if (static_cast<WPARAM>(::SendMessageW(hwnd_.get(), LVM_GETITEMCOUNT, 0, 0)) != count) {
            ::SendMessageW(hwnd_.get(), LVM_SETITEMCOUNT, count, LVSICF_NOSCROLL);
            ::InvalidateRect(hwnd_.get(), nullptr, FALSE);
        } else if (changed.all) {
            ::InvalidateRect(hwnd_.get(), nullptr, FALSE);
        } else if (changed.first <= changed.last) {
            // A session's row each second: only the rows that changed are painted again.
            ::SendMessageW(hwnd_.get(), LVM_REDRAWITEMS, static_cast<WPARAM>(changed.first - 1),
                           static_cast<LPARAM>(changed.last - 1));
        }
    }

    void Layout() override {
        ControlWindow::Layout();
        widths_.clear();  // widths are pixels of the old DPI
        SyncColumns();
    }

    LRESULT OnNotify(NMHDR* header) override {
        if (header->code != LVN_GETDISPINFOW) return 0;
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        LVITEMW& item = info->item;
        if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) return 0;
        const auto& list = static_cast<const ui::ListView&>(control_);
        const int position = item.iItem + 1;
        buffer_.clear();
        if (position >= 1 && position <= list.ItemCount()) {
            const ui::ListView::Item& row = list.GetItem(position);
            if (item.iSubItem == 0)
                buffer_ = Utf8ToWide(row.text);
            else if (static_cast<std::size_t>(item.iSubItem) <= row.subItems.size())
                buffer_ = Utf8ToWide(row.subItems[static_cast<std::size_t>(item.iSubItem - 1)]);
        }
        const std::size_t n = std::min(buffer_.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::wmemcpy(item.pszText, buffer_.data(), n);
        item.pszText[n] = L'\0';
        return 0;
    }

private:
    void SyncColumns() {
        if (!hwnd_) return;
        const auto& list = static_cast<const ui::ListView&>(control_);
        HWND header = reinterpret_cast<HWND>(::SendMessageW(hwnd_.get(), LVM_GETHEADER, 0, 0));
        int existing = header != nullptr ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
        for (int i = 1; i <= list.ColumnCount(); ++i) {
            const ui::ListView::Column& column = list.GetColumn(i);
            std::wstring text = Utf8ToWide(column.text);
            LVCOLUMNW lvc{};
            lvc.mask = LVCF_TEXT | LVCF_SUBITEM;
            lvc.pszText = text.data();
            lvc.iSubItem = i - 1;
            // A width is set only when the model changes it, so a column the user widened stays so.
            const std::size_t index = static_cast<std::size_t>(i - 1);
            if (widths_.size() <= index || widths_[index] != column.width) {
                lvc.mask |= LVCF_WIDTH;
                lvc.cx = form_.Px(column.width);
                if (widths_.size() <= index) widths_.resize(index + 1, -1);
                widths_[index] = column.width;
            }
            if (i <= existing) {
                ::SendMessageW(hwnd_.get(), LVM_SETCOLUMNW, static_cast<WPARAM>(i - 1), reinterpret_cast<LPARAM>(&lvc));
            } else {
                lvc.mask |= LVCF_WIDTH;
                lvc.cx = form_.Px(column.width);
                ::SendMessageW(hwnd_.get(), LVM_INSERTCOLUMNW, static_cast<WPARAM>(i - 1), reinterpret_cast<LPARAM>(&lvc));
            }
        }
        // The model never removes columns but after a reload; keep column 0, which cannot go.
        while (existing > std::max(list.ColumnCount(), 1)) {
            ::SendMessageW(hwnd_.get(), LVM_DELETECOLUMN, static_cast<WPARAM>(--existing), 0);
        }
        widths_.resize(static_cast<std::size_t>(list.ColumnCount()));
        ::InvalidateRect(hwnd_.get(), nullptr, FALSE);
    }

    bool syncPosted_ = false;
    std::wstring buffer_;
    std::vector<int> widths_;  // twips last given to each column
};

}  // namespace

std::unique_ptr<ControlWindow> MakeListViewPeer(FormWindow& form, ui::Control& control, int id) {
    return std::make_unique<ListViewWindow>(form, control, id);
}

}  // namespace win32
