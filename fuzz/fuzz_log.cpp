// The calculator-log reader and the log viewer's search. The first line is
// the search text, the second holds the switches ("c" Case Sensitive, "r"
// Regular Expression, "v" reverse), the rest is the log's bytes.

#include "FuzzSupport.h"

#include "pad/StoragePaths.h"
#include "tools/LogViewer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>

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
    const QString path = FuzzSupport::WriteDataFile(scene.logPath, input.rest);

    LogViewer& viewer = *scene.viewer;
    // Opening reads the days anew and lists them under the controls as a new
    // viewer has them.
    FuzzSupport::RestoreControls(scene.asMade);
    viewer.OpenLogFile(path);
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
    FuzzSupport::WipeUserFiles(path);
    return 0;
}
