#pragma once
// The start-up splash: the program's picture, the version, and a gauge that the start-up
// sequence advances while it creates the long-lived objects.

#include <QWidget>

class QCloseEvent;
class QLabel;
class QProgressBar;

namespace zelt {

class TSkinImage;

// The program's picture with the version, a web address and the rights notice on it, as the
// splash and the settings dialog's About page show it (496 by 320 pixels).
struct TSplashPicture {
    TSkinImage* Picture = nullptr;
    QLabel* LblVersion = nullptr;
    QLabel* LblWebAddress = nullptr;
    QLabel* LblRights = nullptr;
};
TSplashPicture NewSplashPicture(QWidget* parent, const QString& versionText);

class TFrmSplash : public QWidget {
    Q_OBJECT

public:
    // Visible from creation, centred on the desktop, progress 0. Closing destroys it.
    explicit TFrmSplash(QWidget* parent = nullptr);
    ~TFrmSplash() override;

    // Adds the step to the gauge of the splash that is up (0 to 100); nothing once the splash
    // is closed or gone.
    static void Advance(int step);
    // The splash that is up, or nullptr.
    static TFrmSplash* Current();

    TSkinImage* imgSplash = nullptr;
    QProgressBar* gueLogin = nullptr;
    QLabel* LblVersion = nullptr;
    QLabel* LblWebAddress = nullptr;
    QLabel* LblRights = nullptr;

protected:
    void FormCreate();
    void FormClose(QCloseEvent* event);
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace zelt
