#include "uicomponents/ContentDialog.h"
#include "uicomponents/DudazaMessageBoxService.h"
#include "utility/Errors.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace vanrik;

namespace {

// The outcome of a task nobody awaits in the test's own code.
template <typename T>
struct Outcome
{
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<void> capture(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
{
    try {
        outcome->value.emplace(co_await std::move(task));
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

QCoro::Task<void> captureVoid(QCoro::Task<void> task, std::shared_ptr<Outcome<bool>> outcome)
{
    try {
        co_await std::move(task);
        outcome->value = true;
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

class MessageBoxTest : public ::testing::Test
{
protected:
    DudazaMessageBoxService service;
    // The interface carries the default arguments.
    IMessageBoxService& api = service;
    QWidget windowA;
    QWidget windowB;
    std::vector<QCoro::Task<void>> running;

    template <typename T>
    std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task)
    {
        auto outcome = std::make_shared<Outcome<T>>();
        running.push_back(capture(std::move(task), outcome));
        return outcome;
    }
    std::shared_ptr<Outcome<bool>> startVoid(QCoro::Task<void> task)
    {
        auto outcome = std::make_shared<Outcome<bool>>();
        running.push_back(captureVoid(std::move(task), outcome));
        return outcome;
    }
    ContentDialog* open() const { return service.CurrentDialog(); }
    void press(QPushButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void escape()
    {
        QTest::keyClick(open(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    void SetUp() override
    {
        windowA.show();
        windowB.show();
    }
};

} // namespace

TEST_F(MessageBoxTest, QueuedMessagesAppearOneByOneOnceAWindowRegisters)
{
    auto first = startVoid(api.Show(QStringLiteral("Erste"), std::nullopt));
    auto second = startVoid(api.Show(QStringLiteral("Zweite"), QStringLiteral("Titel")));
    EXPECT_TRUE(first->done);
    EXPECT_TRUE(second->done);
    EXPECT_EQ(service.Queue().size(), 2u);
    EXPECT_EQ(open(), nullptr);

    auto registered = startVoid(service.RegisterWindow(1, &windowA));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(open()->Title(), u"Hinweis");
    EXPECT_EQ(open()->ContentText(), u"Erste");
    EXPECT_EQ(open()->Root(), &windowA);
    EXPECT_FALSE(registered->done);

    press(open()->CloseButton());
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(open()->Title(), u"Titel");
    EXPECT_EQ(open()->ContentText(), u"Zweite");
    EXPECT_FALSE(registered->done);

    press(open()->CloseButton());
    EXPECT_EQ(open(), nullptr);
    EXPECT_TRUE(registered->done);
    EXPECT_TRUE(service.Queue().empty());
}

TEST_F(MessageBoxTest, AQuestionBeforeRegistrationFailsAndIsNeverShown)
{
    auto asked = start(api.ShowYesNo(QStringLiteral("Löschen?")));
    ASSERT_TRUE(asked->done);
    ASSERT_TRUE(asked->error);
    try {
        std::rethrow_exception(asked->error);
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Need to register Window first to show messages");
    }
    EXPECT_TRUE(service.Queue().empty());
    auto registered = startVoid(service.RegisterWindow(1, &windowA));
    EXPECT_TRUE(registered->done);
    EXPECT_EQ(open(), nullptr);
}

TEST_F(MessageBoxTest, ButtonsAndEscapeGiveTheResultsOfEachQuestion)
{
    startVoid(service.RegisterWindow(1, &windowA));
    // Closed: the dialog's window closed through its frame, as the title bar's close button does.
    enum Action { Primary, Secondary, Close, Escape, Closed };
    struct Case
    {
        const char* question;
        Action action;
        MessageBoxResult expected;
    };
    const Case cases[] = {
        {"OkCancel", Primary, MessageBoxResult::OK},      {"OkCancel", Close, MessageBoxResult::Cancel},
        {"OkCancel", Escape, MessageBoxResult::Cancel},   {"YesNo", Primary, MessageBoxResult::Yes},
        {"YesNo", Close, MessageBoxResult::No},           {"YesNo", Escape, MessageBoxResult::No},
        {"YesNoCancel", Primary, MessageBoxResult::Yes},  {"YesNoCancel", Secondary, MessageBoxResult::No},
        {"YesNoCancel", Close, MessageBoxResult::Cancel}, {"YesNoCancel", Escape, MessageBoxResult::Cancel},
        {"YesNoCancel", Closed, MessageBoxResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + " action " + std::to_string(c.action));
        const QString q = QString::fromLatin1(c.question);
        std::shared_ptr<Outcome<MessageBoxResult>> answer;
        if (q == u"OkCancel")
            answer = start(api.ShowOkCancel(QStringLiteral("Frage")));
        else if (q == u"YesNo")
            answer = start(api.ShowYesNo(QStringLiteral("Frage")));
        else
            answer = start(api.ShowYesNoCancel(QStringLiteral("Frage")));
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(open()->Title(), u"Hinweis");
        switch (c.action) {
        case Primary: press(open()->PrimaryButton()); break;
        case Secondary: press(open()->SecondaryButton()); break;
        case Close: press(open()->CloseButton()); break;
        case Escape: escape(); break;
        case Closed:
            open()->close();
            QCoreApplication::processEvents();
            break;
        }
        ASSERT_TRUE(answer->done);
        ASSERT_TRUE(answer->value);
        EXPECT_EQ(*answer->value, c.expected);
        EXPECT_EQ(open(), nullptr);
    }
}

TEST_F(MessageBoxTest, DefaultTextsAndDefaultButtons)
{
    startVoid(service.RegisterWindow(1, &windowA));
    auto okCancel = start(api.ShowOkCancel(QStringLiteral("?")));
    EXPECT_EQ(open()->PrimaryButton()->text(), u"OK");
    EXPECT_EQ(open()->CloseButton()->text(), u"Abbrechen");
    EXPECT_FALSE(open()->SecondaryButton()->isVisible());
    EXPECT_EQ(open()->DefaultButton(), ContentDialogButton::Primary);
    press(open()->CloseButton());

    auto yesNoCancel = start(api.ShowYesNoCancel(QStringLiteral("?")));
    EXPECT_EQ(open()->PrimaryButton()->text(), u"Ja");
    EXPECT_EQ(open()->SecondaryButton()->text(), u"Nein");
    EXPECT_EQ(open()->CloseButton()->text(), u"Abbrechen");
    EXPECT_EQ(open()->DefaultButton(), ContentDialogButton::None);
    press(open()->CloseButton());

    // A question may name the button Enter presses; Enter then answers with it.
    MessageBoxStyleOptions secondary;
    secondary.DefaultButton = MessageBoxStyleOptions::Button::Secondary;
    auto chosen = start(api.ShowYesNoCancel(QStringLiteral("?"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                            QVariant(), std::nullopt, secondary));
    EXPECT_EQ(open()->DefaultButton(), ContentDialogButton::Secondary);
    QTest::keyClick(open(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(chosen->done && chosen->value);
    EXPECT_EQ(*chosen->value, MessageBoxResult::No);

    auto plain = startVoid(api.Show(QStringLiteral("!"), std::nullopt));
    EXPECT_EQ(open()->CloseButton()->text(), u"OK");
    EXPECT_FALSE(open()->PrimaryButton()->isVisible());
    EXPECT_EQ(open()->DefaultButton(), ContentDialogButton::Close);
    press(open()->CloseButton());
    EXPECT_TRUE(plain->done);
}

TEST_F(MessageBoxTest, TheHideFlagClosesTheOpenDialogAsIfNoButtonWasPressed)
{
    const auto settle = [](const auto& done) {
        for (int i = 0; i < 20 && !done->done; ++i)
            QCoreApplication::processEvents();
    };
    startVoid(service.RegisterWindow(1, &windowA));
    auto first = start(api.ShowYesNo(QStringLiteral("Erste")));
    ContentDialog* firstDialog = open();
    auto second = start(api.ShowOkCancel(QStringLiteral("Zweite"), std::nullopt, std::nullopt, std::nullopt, {},
                                             std::nullopt, std::nullopt, true));
    settle(first);
    ASSERT_TRUE(first->done);
    EXPECT_EQ(*first->value, MessageBoxResult::No);
    ASSERT_NE(open(), nullptr);
    EXPECT_NE(open(), firstDialog);
    EXPECT_EQ(open()->ContentText(), u"Zweite");

    // The hidden dialog's end does not make the service forget its successor: a third request closes it too.
    auto third = start(api.ShowYesNoCancel(QStringLiteral("Dritte"), std::nullopt, std::nullopt, std::nullopt,
                                           std::nullopt, {}, std::nullopt, std::nullopt, true));
    settle(second);
    ASSERT_TRUE(second->done);
    EXPECT_EQ(*second->value, MessageBoxResult::Cancel);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(open()->ContentText(), u"Dritte");
    press(open()->PrimaryButton());
    ASSERT_TRUE(third->done);
    EXPECT_EQ(*third->value, MessageBoxResult::Yes);
    EXPECT_EQ(open(), nullptr);
}

TEST_F(MessageBoxTest, WindowsByIdWithTheFirstRegisteredAsFallback)
{
    startVoid(service.RegisterWindow(1, &windowA));
    startVoid(service.RegisterWindow(2, &windowB));
    auto shown = startVoid(api.Show(QStringLiteral("x"), std::nullopt, {}, 2));
    EXPECT_EQ(open()->Root(), &windowB);
    press(open()->CloseButton());
    shown = startVoid(api.Show(QStringLiteral("x"), std::nullopt, {}, 99));
    EXPECT_EQ(open()->Root(), &windowA);
    press(open()->CloseButton());

    QWidget newer;
    startVoid(service.RegisterWindow(1, &newer));
    EXPECT_EQ(service.WindowIds(), (std::vector<qint64>{1, 2}));
    shown = startVoid(api.Show(QStringLiteral("x"), std::nullopt));
    EXPECT_EQ(open()->Root(), &newer);
    press(open()->CloseButton());

    service.ClearWindows();
    startVoid(service.RegisterWindow(2, &windowB));
    shown = startVoid(api.Show(QStringLiteral("x"), std::nullopt));
    EXPECT_EQ(open()->Root(), &windowB);
    press(open()->CloseButton());
}

TEST_F(MessageBoxTest, AContentObjectIsShownInPlaceOfTheMessage)
{
    startVoid(service.RegisterWindow(1, &windowA));
    auto* label = new QLabel(QStringLiteral("Eigener Inhalt"));
    auto shown = startVoid(api.Show(QStringLiteral("Text"), std::nullopt, QVariant::fromValue<QObject*>(label)));
    EXPECT_EQ(open()->ContentWidget(), label);
    EXPECT_TRUE(open()->ContentText().isEmpty());
    press(open()->CloseButton());
}

TEST_F(MessageBoxTest, RegisteringWithoutAWindowFails)
{
    auto registered = startVoid(service.RegisterWindow(1, nullptr));
    ASSERT_TRUE(registered->error);
    EXPECT_THROW(std::rethrow_exception(registered->error), ArgumentNullError);
    EXPECT_TRUE(service.WindowIds().empty());
}

TEST(MessageBoxStyle, OnlyTheGivenColoursAreSet)
{
    EXPECT_TRUE(DudazaMessageBoxService::CreatePrimaryButtonStyle(std::nullopt).isEmpty());
    EXPECT_TRUE(DudazaMessageBoxService::CreatePrimaryButtonStyle(MessageBoxStyleOptions{}).isEmpty());
    const QString foreground = DudazaMessageBoxService::CreatePrimaryButtonStyle(
        MessageBoxStyleOptions{std::nullopt, VanrikColor(255, 255, 255, 255)});
    EXPECT_EQ(foreground, u"QPushButton { color: rgba(255, 255, 255, 255); }");
    const QString both = DudazaMessageBoxService::CreatePrimaryButtonStyle(
        MessageBoxStyleOptions{VanrikColor(200, 0, 0, 255), VanrikColor(0, 0, 0, 255)});
    EXPECT_EQ(both, u"QPushButton { background-color: rgba(200, 0, 0, 255);color: rgba(0, 0, 0, 255); }");
    EXPECT_EQ(MessageBoxStyleOptions{}.ToString(),
              u"MessageBoxStyleOptions { PrimaryButtonBackgroundColor = , PrimaryButtonForegroundColor =  }");
}
