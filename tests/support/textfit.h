#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

// Finds the texts of a shown window that do not read whole: a label,
// button, check box, radio button, spin box, combo box or group title whose
// text is wider than the room its widget gives it, or that a parent cuts
// off. Hidden widgets, and texts wholly outside what their parents show,
// are left aside. Every text a widget can show is judged: each item of a
// combo box, a spin box's text over its whole range. Each widget is named
// once, with the worst of its texts.
//
//   TextFit fit;
//   fit.check(QStringLiteral("device setup page"), &window);
//   QVERIFY2(fit.cutWidgets().isEmpty(), fit.report().constData());
class TextFit
{
public:
    // Judges every shown widget of window; returns how many texts it looked
    // at.
    int check(const QString& scene, QWidget* window);

    // The object names of the widgets found, in the order found.
    QStringList cutWidgets() const;
    // Writes each cut to the log ("scene: object (class) "text" needs N px,
    // has M: why") and returns a summary for the failure message.
    QByteArray report() const;

private:
    struct Cut
    {
        QString widget;
        QString description;
    };

    QSet<const QWidget*> m_seen;
    QList<Cut> m_cuts;
};

// The part of widget, in its own coordinates, that its parents up to its
// window leave visible.
QRect shownPart(const QWidget* widget);
