#pragma once

class QWidget;

// Window layouts are measured in twips (1/1440 inch): 15 twips a pixel at
// 96 dpi. The screen's logical DPI decides (the widget's screen, else the primary one).
int TwipsInPixel(int nTwips, const QWidget* pWidget = nullptr);
