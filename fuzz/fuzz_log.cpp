// The calculator-log reader and the log viewer's search. The first line is
// the search text, the second holds the switches ("c" Case Sensitive, "r"
// Regular Expression, "v" reverse), the rest is the log's bytes.

#include "FuzzSupport.h"

#include "pad/StoragePaths.h"
#include "tools/LogViewer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// One viewer for the process, never destroyed, like the application: made
// per input, it costs more than reading and searching the log. Its controls
// and the log's path are looked up once, not by a walk of the viewer's tree
// and a query of the system's paths at every input.
struct Scene
{
    LogViewer* viewer = new LogViewer;
    FuzzSupport::ControlState asMade = FuzzSupport::SavedControls(*viewer);
    QString logPath = StoragePaths::LogFilePath();
    QCheckBox* caseSensitive = Control<QCheckBox>("CheckCaseSensitive");
    QCheckBox* regularExpression = Control<QCheckBox>("CheckRegularExpression");
    QCheckBox* reverse = Control<QCheckBox>("CheckReverseSearch");
    QLineEdit* search = Control<QLineEdit>("TextSearch");
    QListWidget* days = Control<QListWidget>("ListLogDays");
    QPushButton* findNext = Control<QPushButton>("ButtonFindNext");
    QPushButton* findPrevious = Control<QPushButton>("ButtonFindPrevious");
    // The last input left a search to the event loop that never came.
    bool searchStarted = false;
    // The viewer only reads the log, so the file the last input wrote is
    // still there as written: it is written again only when the input's log
    // differs, and every opening still reads it from the file. Writing and
    // removing it at every input took a tenth of the target's time.
    bool logWritten = false;
    QByteArray logBytes;
    // The data folder, held open, as it was after the log was written: a
    // file made or removed beside the log changes its time or its size, and
    // a folder removed has no links left. Asked through the open folder, the
    // status call walks no path.
    QByteArray dataDirectory = QFile::encodeName(StoragePaths::DataDirectory());
    int dataFolder = -1;
    struct stat dataFolderAsWritten = {};

    bool DataFolderAsWritten() const
    {
        struct stat now = {};
        return dataFolder >= 0 && ::fstat(dataFolder, &now) == 0 && now.st_nlink == dataFolderAsWritten.st_nlink
            && now.st_size == dataFolderAsWritten.st_size && now.st_mtim.tv_sec == dataFolderAsWritten.st_mtim.tv_sec
            && now.st_mtim.tv_nsec == dataFolderAsWritten.st_mtim.tv_nsec;
    }

    void ForgetDataFolder()
    {
        if (dataFolder >= 0)
            ::close(dataFolder);
        dataFolder = -1;
        logWritten = false;
    }

    template <typename T>
    T* Control(const char* name) const
    {
        T* control = viewer->findChild<T*>(QLatin1String(name));
        if (!control)
            std::abort();
        return control;
    }
};

Scene& TheScene()
{
    static Scene* scene = new Scene;
    return *scene;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::Initialize(argc, argv);
    TheScene();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzSupport::SplitInput input = FuzzSupport::Split(data, size);
    const QString& search = input.first;
    const QString& switches = input.second;
    Scene& scene = TheScene();
    if (!scene.logWritten || scene.logBytes != input.rest) {
        FuzzSupport::WriteDataFile(scene.logPath, input.rest);
        scene.logBytes = input.rest;
        if (scene.dataFolder < 0)
            scene.dataFolder = ::open(scene.dataDirectory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        scene.logWritten = scene.dataFolder >= 0 && ::fstat(scene.dataFolder, &scene.dataFolderAsWritten) == 0;
    }

    LogViewer& viewer = *scene.viewer;
    // Opening reads the days anew and lists them under the controls as a new
    // viewer has them.
    FuzzSupport::RestoreControls(scene.asMade);
    viewer.OpenLogFile(scene.logPath);
    // No event loop runs between inputs: the result of the search that the
    // last input started, queued for the viewer, is taken here, after the
    // opening dropped that search, as the program's loop would take it. Left
    // queued, such results grew the process without end.
    if (scene.searchStarted)
        QCoreApplication::sendPostedEvents(&viewer, QEvent::MetaCall);
    scene.caseSensitive->setChecked(switches.contains(QLatin1Char('c')));
    scene.regularExpression->setChecked(switches.contains(QLatin1Char('r')));
    scene.reverse->setChecked(switches.contains(QLatin1Char('v')));
    scene.search->setText(search);
    for (int row = 0; row < std::min(scene.days->count(), 8); ++row)
        scene.days->setCurrentRow(row);
    scene.findNext->click();
    scene.findPrevious->click();
    scene.searchStarted = viewer.SearchRunning();
    // Anything else in the data folder goes, and the log with it.
    if (!scene.DataFolderAsWritten()) {
        FuzzSupport::WipeUserFiles();
        scene.ForgetDataFolder();
    }
    return 0;
}
