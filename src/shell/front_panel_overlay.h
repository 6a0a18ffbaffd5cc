#pragma once

#include "shell/disk_bays.h"

#include <QAbstractButton>
#include <QColor>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

// Where the front-panel picture (assets/make_front_panel.sh) draws its bays
// and its display, in the picture's pixels. Bays count from 1 at the top.
QRect FrontPanelBayRect(int bay);
inline constexpr QRect FrontPanelDisplayRect { 25, 48, 119, 37 };
// The bay's latch, where its state light is drawn, within the bay.
inline constexpr QRect BayLightRect { 156, 5, 30, 14 };

// The colour a bay's state light shows.
QColor BayLightColour(BayLook look);

// One drive bay drawn over the picture: its disk's state as the colour of
// the latch, the disk's row as its tool tip, "Disk 3: Normal, 35 C" as its
// accessible name. A button for the keyboard and for screen readers: Tab
// reaches it, and a click, Enter or Space activates it.
class TDiskBayButton : public QAbstractButton {
public:
    TDiskBayButton(int bay, QWidget* parent);

    int Bay() const { return m_bay; }
    BayLook Look() const { return m_look; }
    void ShowReading(const DiskReading& reading);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const int m_bay;
    BayLook m_look = BayLook::Unknown;
};

// The two lines of the picture's display, drawn over the picture's own.
class TPanelDisplay : public QWidget {
public:
    explicit TPanelDisplay(QWidget* parent);

    void SetLines(const std::string& first, const std::string& second);
    const QString& FirstLine() const { return m_first; }
    const QString& SecondLine() const { return m_second; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_first;
    QString m_second;
};

// The live state over the front-panel picture, which itself stays as it
// is: a button per bay and the display. Made when the first read of the
// disks starts; until then the picture shows alone.
class TFrontPanelOverlay : public QWidget {
public:
    // picture: the control that shows the picture; the overlay covers it.
    explicit TFrontPanelOverlay(QWidget* picture);

    void ShowReading(const DiskReading& reading);

    // Bays 1 to FrontPanelBayCount.
    TDiskBayButton* Bay(int bay) const { return m_bays.at(static_cast<std::size_t>(bay - 1)); }
    TPanelDisplay* Display() const { return m_display; }

    // A bay was clicked or activated by the keyboard.
    std::function<void(int bay)> OnBayActivated;

private:
    std::vector<TDiskBayButton*> m_bays;
    TPanelDisplay* m_display = nullptr;
};
