#include "app/AppServices.h"
#include "app/services/ServiceContainer.h"
#include "app/navigation/Frame.h"
#include "app/navigation/FrameExtensions.h"
#include "app/floors/PdfPageSelector.h"
#include "data/viewmodel/FakePdfImport.h"
#include "data/viewmodel/floors/PdfPageSelectorViewModel.h"

#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace vanrik;
using namespace vanrik::test;

namespace {

// The selector in a frame on screen, over a PDF of many A4 pages whose previews answer at once.
struct SelectorHost
{
    std::shared_ptr<FakePdfImport> pdf = std::make_shared<FakePdfImport>();
    std::unique_ptr<ServiceContainer> root;
    IServiceProvider* previous = AppServices::Provider();
    Frame frame;

    explicit SelectorHost(int pages)
    {
        pdf->pages.assign(std::size_t(pages), QVector2D(210, 297));
        ServiceCollection s;
        s.Add<IPDFImportService>(ServiceLifetime::Singleton, [p = pdf](ServiceResolver&) { return p; });
        root = std::make_unique<ServiceContainer>(s);
        AppServices::SetProvider(root.get());
        frame.resize(1000, 600);
        frame.show();
    }
    ~SelectorHost() { AppServices::SetProvider(previous); }

    PdfPageSelector* open()
    {
        PdfPageSelectorParameter parameter;
        parameter.PdfData = QByteArrayLiteral("%PDF-1.4");
        if (!FrameExtensions::NavigateWithParameter<PdfPageSelector>(&frame, parameter))
            return nullptr;
        auto* selector = qobject_cast<PdfPageSelector*>(frame.Content());
        const int count = int(pdf->pages.size());
        const bool listed = QTest::qWaitFor([&] {
            return selector && selector->ViewModel()->PageCount() == count && !selector->ViewModel()->IsLoadingPages() &&
                   selector->PageList()->count() == count;
        });
        return listed ? selector : nullptr;
    }
};

} // namespace

// A click on a row of a scrolled list: the list follows the choice only once the click is over, so the highlight
// stays on the clicked page.
TEST(PdfPageSelectorTest, TheHighlightFollowsTheClickedPageInAScrolledList)
{
    SelectorHost h(36);
    PdfPageSelector* selector = h.open();
    ASSERT_NE(selector, nullptr);
    QListWidget* list = selector->PageList();
    list->scrollToItem(list->item(3), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    const QRect row = list->visualItemRect(list->item(6));
    ASSERT_TRUE(list->viewport()->rect().contains(row.center()));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::qWait(20);

    EXPECT_EQ(selector->ViewModel()->SelectedPageIndex(), 6);
    EXPECT_EQ(list->currentRow(), 6);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems().front()), 6);
    // Then the chosen page stands at the top of the list.
    EXPECT_EQ(list->indexAt(QPoint(10, 5)).row(), 6);

    // A choice made elsewhere scrolls at once and moves the highlight along.
    selector->PageNumber()->setValue(20);
    EXPECT_EQ(selector->ViewModel()->SelectedPageIndex(), 19);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems().front()), 19);
    EXPECT_EQ(list->indexAt(QPoint(10, 5)).row(), 19);
}
