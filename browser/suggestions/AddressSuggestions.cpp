#include "browser/suggestions/AddressSuggestions.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include "browser/suggestions/SuggestionRules.h"
#include "browser/suggestions/SuggestionStore.h"
#include "browser/suggestions/SuggestionText.h"
#include "platform/screen/Twips.h"
#include "platform/text/CaptionFit.h"

namespace tw::browser {

namespace {

constexpr int kAddressRole = Qt::UserRole;
constexpr int kSourcesRole = Qt::UserRole + 1;

}  // namespace

AddressSuggestions::AddressSuggestions(QComboBox* box, SuggestionStore* store,
                                       std::function<AddressMode()> mode, QObject* parent)
    : QObject(parent), box_(box), store_(store), mode_(std::move(mode)) {
    list_ = new QListWidget;
    list_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    list_->setAttribute(Qt::WA_ShowWithoutActivating);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setUniformItemSizes(true);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(list_, &QListWidget::itemClicked, this, &AddressSuggestions::take);

    box_->installEventFilter(this);
    if (QLineEdit* edit = box_->lineEdit()) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, &AddressSuggestions::textEdited);
        // The window writing its address into the box ends the list.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (text != typed_) hide();
        });
    }
    if (store_) {
        // A new index while the user types: the same text is asked again.
        connect(store_, &SuggestionStore::updated, this, [this] {
            if (typing_ && box_) textEdited(box_->currentText());
        });
    }
}

AddressSuggestions::~AddressSuggestions() { delete list_; }

bool AddressSuggestions::isShown() const { return list_->isVisible(); }

int AddressSuggestions::chosenRow() const {
    return list_->currentItem() && list_->currentItem()->isSelected() ? list_->currentRow() : -1;
}

QString AddressSuggestions::markOf(quint8 sources) {
    if (sources & FromBookmarks) return QStringLiteral("\u2605");  // a star
    if (sources & FromLinks) return QStringLiteral("\u2693");      // an anchor
    return QStringLiteral("\u25F7");                               // a clock
}

QString AddressSuggestions::rowText(const SuggestionEntry& entry) const {
    const QFontMetrics metrics(list_->font());
    const double twipsPerPixel = tw::platform::Twips::perPixelX(box_);
    const auto width = [&metrics, twipsPerPixel](const QString& s) {
        return metrics.horizontalAdvance(s) * twipsPerPixel;
    };
    // Titles come from pages: one plain line, cut to half the list's width.
    const int room = int(std::max(box_ ? box_->width() : 400, 200) * twipsPerPixel / 2);
    bool shortened = false;
    QString title = plainLine(entry.title);
    title = tw::platform::fitCaption(title, shortened, room, false, width,
                                     tw::platform::CaptionRule::WholeTwips);
    QString text = markOf(entry.sources) + QStringLiteral("  ");
    if (!title.isEmpty()) text += title + QStringLiteral("  \u2014  ");
    text += plainLine(entry.address);
    if (!entry.folder.isEmpty()) text += QStringLiteral("  (") + plainLine(entry.folder) + u')';
    return text;
}

void AddressSuggestions::textEdited(const QString& text) {
    typed_ = text;
    const AddressMode mode = mode_ ? mode_() : UrlMode;
    if (!store_ || !offersSuggestions(text, mode)) {
        hide();
        return;
    }
    if (!typing_) {
        // Visits and saves since the last look at the files show from the next keystroke on.
        typing_ = true;
        store_->refresh();
    }
    const QList<SuggestionEntry> entries = store_->query(text);
    if (entries.isEmpty()) {
        hide();
        return;
    }
    fill(entries);
    showList();
}

void AddressSuggestions::fill(const QList<SuggestionEntry>& entries) {
    const int chosen = chosenRow();
    const QString kept =
        chosen >= 0 ? list_->item(chosen)->data(kAddressRole).toString() : QString();
    list_->clear();
    for (const SuggestionEntry& entry : entries) {
        auto* item = new QListWidgetItem(rowText(entry), list_);
        item->setData(kAddressRole, entry.address);
        item->setData(kSourcesRole, entry.sources);
        item->setToolTip(QString());
        if (!kept.isEmpty() && entry.address == kept) choose(list_->row(item));
    }
    if (kept.isEmpty() || chosenRow() < 0) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
    }
}

void AddressSuggestions::showList() {
    if (!box_) return;
    const int rows = list_->count();
    const int rowHeight = std::max(list_->sizeHintForRow(0), QFontMetrics(list_->font()).height());
    list_->setFixedSize(box_->width(), rows * rowHeight + 2 * list_->frameWidth() + 2);
    list_->move(box_->mapToGlobal(QPoint(0, box_->height())));
    if (!window_ && box_->window() != box_) {
        // The list is a window of its own: it must not stay behind when the box's window moves.
        window_ = box_->window();
        window_->installEventFilter(this);
    }
    if (!list_->isVisible()) list_->show();
    // The window manager raises the browser window when it is clicked, which covers a list
    // that was already showing.
    list_->raise();
}

void AddressSuggestions::hide() {
    if (list_->isVisible()) list_->hide();
    list_->setCurrentRow(-1);
    list_->clearSelection();
}

void AddressSuggestions::choose(int row) {
    if (row < 0 || row >= list_->count()) {
        list_->setCurrentRow(-1);
        list_->clearSelection();
        return;
    }
    list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void AddressSuggestions::take(QListWidgetItem* item) {
    if (!item || !box_) return;
    const QString address = item->data(kAddressRole).toString();
    hide();
    typing_ = false;
    box_->setEditText(address);
    emit navigate(address);
}

bool AddressSuggestions::keyPress(int key, Qt::KeyboardModifiers modifiers) {
    if (!isShown()) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) typing_ = false;
        return false;
    }
    if ((modifiers & Qt::AltModifier) || key == Qt::Key_F4) {
        // The box's own list of recent addresses opens: ours makes way.
        hide();
        return false;
    }
    const int chosen = chosenRow();
    switch (key) {
        case Qt::Key_Down:
            choose(std::min(chosen + 1, list_->count() - 1));
            return true;
        case Qt::Key_Up:
            // Up from the first entry goes back to the typed text.
            choose(chosen - 1);
            return true;
        case Qt::Key_Escape:
            // Closed until the next keystroke: a new index does not bring the list back.
            typing_ = false;
            hide();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (chosen < 0) {
                // The box navigates what was typed, as it always did.
                hide();
                typing_ = false;
                return false;
            }
            take(list_->item(chosen));
            return true;
        case Qt::Key_Delete: {
            if (!(modifiers & Qt::ShiftModifier) || chosen < 0) return false;
            QListWidgetItem* item = list_->item(chosen);
            if (!(item->data(kSourcesRole).toUInt() & FromHistory)) return true;
            if (store_) store_->deleteHistoryEntry(item->data(kAddressRole).toString());
            delete list_->takeItem(chosen);
            if (list_->count() == 0) {
                hide();
            } else {
                showList();
                choose(std::min(chosen, list_->count() - 1));
            }
            return true;
        }
        default:
            return false;
    }
}

bool AddressSuggestions::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // A key the edit leaves goes on to the box: only a key not taken here does.
            auto* key = static_cast<QKeyEvent*>(event);
            if (keyPress(key->key(), key->modifiers())) {
                key->accept();
                return true;
            }
            break;
        }
        case QEvent::FocusOut:
            if (watched == box_->lineEdit() || watched == box_) {
                hide();
                typing_ = false;
            }
            break;
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == box_ || (window_ && watched == window_)) hide();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tw::browser
