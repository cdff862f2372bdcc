// "Prepare file list" as a user meets it: a folder's files appear in name
// order, the same order a click on the "Source file name" header gives, and a
// Cancel click while a huge folder is still being read leaves the list empty
// with the window in its stopped mode.
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <fcntl.h>
#include <unistd.h>

#include "filelist/file_grid.h"
#include "filelist/widgets/file_list_panel.h"
#include "main_window_fixture.h"

namespace brindle::test {
namespace {

class MainWindowLoad : public MainWindowTest {
protected:
    void open()
    {
        w->setUp();
        w->askSystemFolders = [](const QString&) { return false; };
        w->show();
        // A first start groups by Path; these tests look at the plain list,
        // as after the user picks "None".
        w->fileListPanel()->findChild<QComboBox*>(QStringLiteral("groupByList"))->setCurrentIndex(0);
        sourceFolderEdit()->setText(files.path());
    }
    QTreeView* gridView() const { return control<QTreeView>("gridView"); }
    // The source names in the order the view shows its rows.
    QStringList shownNames() const
    {
        QStringList out;
        const QAbstractItemModel* model = gridView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, ItemSourceName).data().toString();
        return out;
    }
    TempDir files;
};

TEST_F(MainWindowLoad, FilesAppearInNameOrderAsTheNameHeaderSortsThem)
{
    for (const char* f : {"IMG 0002.JPG", "b.txt", "README", "img 0001.jpg", "Apple.png", "apple.png",
                          "Sub/inner.txt", "zeta.txt"})
        files.write(QString::fromUtf8(f));
    open();
    includeSubfoldersBox()->setChecked(true);
    QTest::mouseClick(loadButton(), Qt::LeftButton);
    const QStringList loaded = {"Apple.png", "apple.png", "b.txt", "img 0001.jpg", "IMG 0002.JPG", "README",
                                "inner.txt", "zeta.txt"};
    EXPECT_EQ(shownNames(), loaded);

    // The header click sorts by the same comparison: nothing moves.
    QHeaderView* header = gridView()->header();
    const int x = header->sectionViewportPosition(ItemSourceName) + header->sectionSize(ItemSourceName) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    ASSERT_EQ(w->fileGrid()->sortColumn(), ItemSourceName);
    QStringList sorted = loaded;
    sorted.move(sorted.indexOf(QStringLiteral("inner.txt")), 5);  // its folder "Sub" no longer places it
    EXPECT_EQ(shownNames(), sorted);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowLoad, ACancelClickWhileAHugeFolderIsReadLeavesTheListEmpty)
{
    const QByteArray base = QFile::encodeName(files.path()) + "/photo ";
    for (int i = 0; i < 20000; ++i) {
        const int fd = ::open((base + QByteArray::number(i) + ".jpg").constData(), O_CREAT | O_WRONLY | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    open();
    int pumps = 0;
    w->eventPump = [&] {
        // The first chance to click comes while the names are still read.
        if (++pumps == 1)
            QTest::mouseClick(cancelButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    QTest::mouseClick(loadButton(), Qt::LeftButton);
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(w->fileGrid()->recordCount(), 0);
    EXPECT_EQ(gridView()->model()->rowCount(), 0);
    EXPECT_EQ(fileCountLabel()->text(), QStringLiteral("Total 0 files"));
    // The stopped load's mode: the list can be prepared again, nothing else runs.
    EXPECT_FALSE(w->isBusy());
    EXPECT_TRUE(loadButton()->isEnabled());
    EXPECT_FALSE(previewButton()->isEnabled());
    EXPECT_FALSE(cancelButton()->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(gCancel);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace brindle::test
