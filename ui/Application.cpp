/*
 * Sets up the program's central object, registers the main window's class and publishes the
 * settings for the other threads.
 */
#include "ui/Application.h"

#include "requests/RequestWatch.h"
#include "ui/TextWindow.h"
#include "ui/requests/HistoryWindow.h"
#include "ui/requests/RequestWindow.h"
#include "ui/view/FileListView.h"

Application::Application() : searchThread(*this)
{
    MainWindow::registerClass();
}

// Defined here, where the window classes held by the unique_ptr members are complete types.
Application::~Application() = default;

void Application::publishSettings()
{
    settings.publish(config);
}
