// SPDX-License-Identifier: BSD-2-Clause
// Which control opens which pop-up menu, the default exception dialog, the message box,
// the timers and the text conversion between the logic's 8-bit texts and the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <stdexcept>

#include "WindowTestSupport.h"
#include "platform/ControlNames.h"
#include "platform/Exception.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtTimer.h"

namespace sattrail::testing {
namespace {

using MenuTest = WindowTest;

// A right click at a point of the full layout, where the inventory puts each control.
TEST_F(MenuTest, RightClickOpensTheMenuOfTheControlUnderThePointer) {
  // One right click: `what` names the case in the trace, x and y are in the main window's
  // coordinates, and `menu` is the name of the menu expected to open, empty where none should.
  struct Click {
    const char* what;
    int x, y;
    const char* menu;
  };
  // Each coordinate sums offsets down to a point inside the control; Edit8, for instance, lands at
  // (247, 188). The disabled check boxes still expect DbAndCheck, and the free areas of the panels
  // expect the menu of their panel or none.
  const Click clicks[] = {
      {"Image2", 7 + 43 + 20, 23 + 10 + 30, "PopupMenu1"},
      {"OutTextBox", 200 + 8 + 5 + 20, 22 + 8 + 11 + 20, "PopupMenu1"},
      {"Image1", 0 + 14 + 30, 159 + 8 + 20, "DbAndCheck"},
      {"Edit8", 200 + 37 + 10, 158 + 20 + 10, "DbAndCheck"},
      {"Edit9", 200 + 110 + 10, 158 + 20 + 10, "DbAndCheck"},
      {"Label4", 200 + 55 + 5, 158 + 7 + 5, "DbAndCheck"},
      {"Label15", 200 + 97 + 5, 158 + 66 + 5, "DbAndCheck"},
      {"GroupBox4 free area", 200 + 48, 158 + 60, "DbAndCheck"},
      {"CheckBox1 (disabled)", 200 + 78 + 8, 158 + 41 + 8, "DbAndCheck"},
      {"CheckBox6 (disabled)", 200 + 122 + 8, 158 + 63 + 8, "DbAndCheck"},
      {"Label2", 200 + 10 + 5, 22 + 99 + 5, "DbAndCheck"},
      {"Edit6", 200 + 7 + 10, 22 + 112 + 10, "DbAndCheck"},
      {"Edit7", 200 + 100 + 10, 22 + 112 + 10, "DbAndCheck"},
      {"EdSpeed", 200 + 3 + 10, 158 + 20 + 10, ""},
      {"EdHeight", 200 + 4 + 10, 158 + 56 + 10, ""},
      {"ComboBox1", 7 + 4 + 10, 0 + 8 + 10, ""},
      {"ButOpenGps", 7 + 112 + 10, 0 + 8 + 10, ""},
      {"Label11", 7 + 154 + 10, 0 + 12 + 6, ""},
      {"BuHS", 199 + 2 + 10, 1 + 8 + 6, ""},
      {"SetMsg", 199 + 104 + 20, 1 + 8 + 10, ""},
      {"EdTime", 7 + 134 + 20, 23 + 117 + 10, ""},
      {"EdDate", 7 + 0 + 20, 23 + 115 + 10, ""},
      {"Label1 (over the plot)", 7 + 89 + 3, 23 + 7 + 5, ""},
      {"sky panel free area", 7 + 20, 23 + 40, ""},
      {"NMEA panel free area", 200 + 4, 22 + 96, ""},
      {"EdCommand", 200 + 8 + 20, 22 + 72 + 10, ""},
      {"Send", 200 + 136 + 10, 22 + 72 + 10, ""},
      {"signal panel frame", 0 + 4, 159 + 40, ""},
  };
  for (const Click& click : clicks) {
    SCOPED_TRACE(click.what);
    // childAt finds the deepest visible child at that window point, so the widget found is the
    // control under the pointer, not the panel around it.
    QWidget* receiver = window.childAt(click.x, click.y);
    // An ASSERT here returns from the whole test body, so a point that hits nothing ends all the
    // remaining cases, not just this one.
    ASSERT_NE(receiver, nullptr);
    // mapFrom turns the window point into the receiver's own coordinates, the form in which
    // MenuOpenedBy is given the click here.
    EXPECT_EQ(MenuOpenedBy(window, receiver, receiver->mapFrom(&window, QPoint(click.x, click.y))),
              click.menu);
  }
}

TEST_F(MenuTest, MenusHoldTheirItemsInOrderAndTheItemsRunTheLayouts) {
  struct Item {
    PopupMenu menu;
    const char* name;
    const char* caption;
  };
  // One row per entry of menus[], in the same order; each pair is an action's object name and then
  // its shown text.
  const std::vector<std::vector<std::pair<std::string, std::string>>> expected = {
      {{"N1", "Satellites"}, {"N2", "NMEA"}, {"ALL1", "ALL"}, {"Satellites1", "Satellites\u2026"}},
      {{"DV1", "Signal"},
       {"N3", "Information"},
       {"ALL2", "ALL"},
       {"Satellites2", "Satellites\u2026"}}};
  const PopupMenu menus[] = {PopupMenu::PopupMenu1, PopupMenu::DbAndCheck};
  for (int m = 0; m < 2; ++m) {
    const QList<QAction*> actions = window.Menu(menus[m]).actions();
    // Checked before indexing, so a menu with fewer actions fails here rather than reading past
    // the list.
    ASSERT_EQ(actions.size(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(actions[i]->objectName().toStdString(), expected[m][i].first);
      EXPECT_EQ(actions[i]->text().toStdString(), expected[m][i].second);
    }
  }
  // processEvents lets the triggered action's effects run before the layout is read; with the NMEA
  // layout GroupBox3 is hidden and the window is 193 wide.
  window.Menu(PopupMenu::PopupMenu1).actions()[1]->trigger();  // "NMEA"
  QApplication::processEvents();
  EXPECT_FALSE(window.Visible(control::GroupBox3));
  EXPECT_EQ(window.Width(), 193);
  // ALL from the other menu brings back the full layout, the 387 x 239 client area the smoke test
  // also expects.
  window.Menu(PopupMenu::DbAndCheck).actions()[2]->trigger();  // "ALL"
  QApplication::processEvents();
  EXPECT_EQ(window.ClientSize(), QSize(387, 239));
}

// The cases pin the rule: a full stop is added unless the message is empty, already ends in '.',
// or ends in a byte below '.' such as '!' (0x21), '-' (0x2D) or a blank. Since a last byte 0xE9
// still gets one, that byte must compare as unsigned.
TEST(ExceptionDialogText, FullStopRule) {
  struct Case {
    std::string message;
    std::string shown;
  };
  const Case cases[] = {
      {"PurgeComm failed.", "PurgeComm failed."},
      {"GetCommState failed", "GetCommState failed."},
      {"", ""},
      {"'4x' is not a valid integer value", "'4x' is not a valid integer value."},
      {"Port open!", "Port open!"},  // '!' lies below '.'
      {"minus -", "minus -"},        // '-' lies below '.'
      {"slash /", "slash /."},       // '/' lies above '.'
      {"digit 7", "digit 7."},
      {"blank ", "blank "},
      {"degree 24\xA2X", "degree 24\xA2X."},
      {"high byte \xE9", "high byte \xE9."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(ExceptionDialogText(c.message), c.shown);
  }
}

// An object whose events raise, as a handler would.
class Raiser : public QObject {
 public:
  // Set by each test to the throw it wants; run from event() while the event is delivered.
  std::function<void()> raise;
  // Only QEvent::User runs raise, so a posted event makes the exception leave event() during Qt's
  // dispatch, where the application must catch it; other events pass on to QObject unchanged.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) raise();
    return QObject::event(event);
  }
};

using ExceptionDialogTest = WindowTest;

TEST_F(ExceptionDialogTest, HandlerExceptionIsShownAndTheWindowStaysUsable) {
  // A time-to-fix tick over a box that holds no number raises a conversion error.
  run.FixModeText = "0";
  window.SetText(control::Ed3Dt, "abc");
  bool windowUsableWhileOpen = false;
  BoxWatcher watcher;
  // Runs while the box is open: stopping Timer2 there ends the 1 ms ticks that would raise again
  // over the same text, and the check demands that the main window stays enabled with no modal
  // widget active.
  watcher.whileOpen = [&] {
    window.Timer2().SetEnabled(false);
    windowUsableWhileOpen = window.isEnabled() && QApplication::activeModalWidget() == nullptr;
  };
  // A 1 ms interval makes the first tick, and so the first exception, come at once.
  window.Timer2().SetInterval(1);
  window.Timer2().SetEnabled(true);
  ASSERT_TRUE(WaitUntil([&] { return !watcher.seen.empty(); }));
  const BoxWatcher::Seen& box = watcher.seen.front();
  EXPECT_EQ(box.caption, "Sattrail");
  EXPECT_EQ(box.text, "'abc' is not a valid integer value.");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_FALSE(box.hasParent);
  EXPECT_TRUE(windowUsableWhileOpen);

  // The box must be gone before the window is used again; with "0" in Ed3Dt the next tick converts
  // without raising.
  ASSERT_TRUE(WaitUntil([&] { return !app.DialogOpen(); }));
  window.SetText(control::Ed3Dt, "0");
  // A menu action still works after the exception.
  window.Menu(PopupMenu::PopupMenu1).actions()[0]->trigger();  // "Satellites"
  QApplication::processEvents();
  EXPECT_EQ(window.Width(), 193);
  window.Timer2().SetEnabled(true);
  // Timer2 also survives the exception: a later tick changes Ed3Dt away from the "0" set above.
  ASSERT_TRUE(WaitUntil([&] { return window.Text(control::Ed3Dt) != "0"; }));
  window.Timer2().SetEnabled(false);
}

// Each wait demands both the count of seen boxes and a closed dialog, so one box is over before
// the next exception is raised.
TEST_F(ExceptionDialogTest, MessageWithItsFullStopKeepsOneAndNonExceptionsShowEmpty) {
  BoxWatcher watcher;
  Raiser raiser;
  // Already ending in '.', the message is shown as it is, with no second stop.
  raiser.raise = [] { throw Exception("PurgeComm failed."); };
  QCoreApplication::postEvent(&raiser, new QEvent(QEvent::User));
  ASSERT_TRUE(WaitUntil([&] { return watcher.seen.size() == 1 && !app.DialogOpen(); }));
  EXPECT_EQ(watcher.seen[0].text, "PurgeComm failed.");
  EXPECT_EQ(watcher.seen[0].caption, "Sattrail");

  // Guarded wraps the slot so its exception reaches the same dialog; a thrown int carries no
  // message and shows as empty text.
  QTimer::singleShot(0, &window, Guarded([] { throw 42; }));
  ASSERT_TRUE(WaitUntil([&] { return watcher.seen.size() == 2 && !app.DialogOpen(); }));
  EXPECT_EQ(watcher.seen[1].text, "");

  // A standard exception's what() is shown, with the stop added.
  QTimer::singleShot(0, &window, Guarded([] { throw std::runtime_error("plain error"); }));
  ASSERT_TRUE(WaitUntil([&] { return watcher.seen.size() == 3 && !app.DialogOpen(); }));
  EXPECT_EQ(watcher.seen[2].text, "plain error.");
}

TEST_F(ExceptionDialogTest, ExceptionsWhileTheDialogIsOpenAreDroppedNotStacked) {
  Raiser raiser;
  raiser.raise = [] { throw Exception("first"); };
  int boxesOpenAtOnce = 0;
  BoxWatcher watcher;
  // From inside the open box a second exception is posted as an event and a third is queued on a
  // zero timer; two processEvents rounds deliver both before the boxes open at that moment are
  // counted.
  watcher.whileOpen = [&] {
    raiser.raise = [] { throw Exception("second"); };
    QCoreApplication::postEvent(&raiser, new QEvent(QEvent::User));
    QTimer::singleShot(0, &window, Guarded([] { throw Exception("third"); }));
    QApplication::processEvents();
    QApplication::processEvents();
    boxesOpenAtOnce = static_cast<int>(BoxWatcher::OpenBoxes().size());
  };
  // ExceptionsShown must rise by exactly one, so the second and third are dropped, not kept for
  // after the first box closes.
  const int before = app.ExceptionsShown();
  QCoreApplication::postEvent(&raiser, new QEvent(QEvent::User));
  ASSERT_TRUE(WaitUntil([&] { return watcher.seen.size() == 1 && !app.DialogOpen(); }));
  // Further rounds after the box closes give any deferred box the chance to appear before the
  // counts are checked.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(boxesOpenAtOnce, 1);
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(watcher.seen[0].text, "first.");
  EXPECT_EQ(app.ExceptionsShown(), before + 1);
}

// Show takes the text, then the caption, the buttons and the informative text, and returns the
// result of the button pressed.
TEST(QtMessageBoxTest, ShowsTextCaptionInformativeTextAndReturnsTheAnswer) {
  App();
  QtMessageBox messages;
  struct Case {
    MessageButtons buttons;
    QMessageBox::StandardButton answer;
    MessageResult result;
    QMessageBox::StandardButtons shown;
  };
  const Case cases[] = {
      {MessageButtons::OkCancel, QMessageBox::Ok, MessageResult::Ok,
       QMessageBox::Ok | QMessageBox::Cancel},
      {MessageButtons::OkCancel, QMessageBox::Cancel, MessageResult::Cancel,
       QMessageBox::Ok | QMessageBox::Cancel},
      {MessageButtons::Ok, QMessageBox::Ok, MessageResult::Ok, QMessageBox::Ok},
  };
  for (const Case& c : cases) {
    // The watcher answers the box with c.answer, which Show must report back as c.result.
    BoxWatcher watcher(c.answer);
    int ticksWhileOpen = 0;
    // A timer started while the box waits must fire at least three times, so Show keeps the event
    // loop running rather than blocking it; the box is also expected to be non-modal.
    watcher.whileOpen = [&] {
      // Timers go on firing while the box waits.
      QTimer ticker;
      QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticksWhileOpen; });
      ticker.start(1);
      WaitUntil([&] { return ticksWhileOpen >= 3; });
    };
    const MessageResult result =
        messages.Show("OK To Send Command", "@CB 1 4800\r", c.buttons, "Device: /dev/null");
    EXPECT_EQ(result, c.result);
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].text, "OK To Send Command");
    EXPECT_EQ(watcher.seen[0].caption, "@CB 1 4800\r");
    // On the box's face; nothing is left behind "Show Details...".
    EXPECT_EQ(watcher.seen[0].informative, "Device: /dev/null");
    EXPECT_EQ(watcher.seen[0].details, "");
    EXPECT_EQ(watcher.seen[0].buttons, c.shown);
    EXPECT_FALSE(watcher.seen[0].hasParent);
    EXPECT_EQ(watcher.seen[0].modality, Qt::NonModal);
    EXPECT_GE(ticksWhileOpen, 3);
  }
  BoxWatcher watcher;
  // The text passes through the same conversion as the rest: the byte pair 0xA2 'X' becomes U+00B0
  // on the box's face.
  messages.Show("24\xA2X", "error", MessageButtons::Ok);
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(QString::fromStdString(watcher.seen[0].text), QString::fromUtf8("24\u00B0"));
  EXPECT_EQ(watcher.seen[0].details, "");
  EXPECT_EQ(watcher.seen[0].informative, "");
}

TEST(QtTimerTest, StartsDisabledAndFiresOnlyWhileEnabled) {
  App();
  // The constructor takes the interval and leaves the timer stopped.
  QtTimer timer(250);
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 250);
  int ticks = 0;
  QObject::connect(&timer.Qt(), &QTimer::timeout, [&] { ++ticks; });
  timer.SetInterval(1);
  EXPECT_EQ(timer.Interval(), 1);
  timer.SetEnabled(true);
  EXPECT_TRUE(timer.Enabled());
  ASSERT_TRUE(WaitUntil([&] { return ticks >= 2; }));
  // After SetEnabled(false) one more round of events must add no tick.
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Enabled());
  const int stopped = ticks;
  QApplication::processEvents();
  EXPECT_EQ(ticks, stopped);
}

TEST(TextConversion, LatinOneWithTheTwoByteDegreeSign) {
  EXPECT_EQ(ToQString("24\xA2X12'"), QString::fromUtf8("24\u00B012'"));
  EXPECT_EQ(FromQString(QString::fromUtf8("24\u00B012'")), "24\xA2X12'");
  // 0xA2 not followed by 0x58 is Latin-1's cent sign.
  EXPECT_EQ(ToQString("\xA2Y"), QString::fromUtf8("\u00A2Y"));
  // A 0xA2 at the very end has no byte after it and so also stays the cent sign.
  EXPECT_EQ(ToQString("end\xA2"), QString::fromUtf8("end\u00A2"));
  // A character outside Latin-1 has no byte of its own and becomes '?'.
  EXPECT_EQ(FromQString(QString::fromUtf8("\u20AC")), "?");
  // Every byte from 1 up maps to the code point of the same value, one character each, and reads
  // back unchanged except 0xB0, which comes back as the two bytes 0xA2 'X'.
  for (int byte = 1; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const std::string text(1, static_cast<char>(byte));
    const QString shown = ToQString(text);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).unicode(), byte);
    // Latin-1's own degree sign reads back as the program's two-byte one.
    EXPECT_EQ(FromQString(shown), byte == 0xB0 ? std::string("\xA2X") : text);
  }
}

// Both the caption and an edit box show the two-byte degree sign as U+00B0 and give the same bytes
// back when read.
TEST_F(MenuTest, CaptionAndEditTextsConvertBothWays) {
  window.SetCaption("[GPS \xA2X]");
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("[GPS \u00B0]"));
  EXPECT_EQ(window.Caption(), "[GPS \xA2X]");
  window.SetText(control::Edit8, "N24\xA2X58'");
  EXPECT_EQ(window.ControlAs<QLineEdit>(control::Edit8)->text(), QString::fromUtf8("N24\u00B058'"));
  EXPECT_EQ(window.Text(control::Edit8), "N24\xA2X58'");
  // An unknown control name, and Surface asked of EdTime, are both refused with std::logic_error.
  EXPECT_THROW(window.Text("NoSuchControl"), std::logic_error);
  EXPECT_THROW(window.Surface(control::EdTime), std::logic_error);
}

}  // namespace
}  // namespace sattrail::testing
