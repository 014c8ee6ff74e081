#pragma once

#include "app/velmora.h"
#include "device/idevice.h"

#include <QDialog>
#include <QWidget>

// Base of the pages and dialogs whose content is not written yet. Such a page
// is already a widget of its own class, placed and sized by the page host, and
// a display listener of the device model like every page (it registers when it
// is built and leaves the list when it is destroyed), but it ignores every
// broadcast and tick unless it overrides refresh or timeOut. A page that gets
// its content derives from QWidget (or QDialog), its form and IDISPWIDGET
// instead, and keeps the same constructor.
template <class Base> class PlaceholderListener : public Base, public IDISPWIDGET
{
public:
    explicit PlaceholderListener(QWidget* parent)
        : Base(parent)
    {
        device().addDispWidget(this);
    }

    ~PlaceholderListener() override { device().removeDispWidget(this); }

    PlaceholderListener(const PlaceholderListener&) = delete;
    PlaceholderListener& operator=(const PlaceholderListener&) = delete;

    void refresh(int, int, int) override { }
    void timeOut() override { }

protected:
};

using PlaceholderPage = PlaceholderListener<QWidget>;
using PlaceholderDialog = PlaceholderListener<QDialog>;
