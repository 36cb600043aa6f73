#pragma once

class QWidget;

namespace verinto {

// The runner's windows at the runner's scale (cScalaQuiz): the passage, picture and outcome
// windows grow and shrink with the layout they open over.
namespace ModScala {

// Scales a window made at its design size, before it is shown: its fixed size, the place
// and size of every element in it (edges scaled, so neighbours keep their gaps) and every
// font. dScala 1 changes nothing.
void ScalaFinestra(QWidget* pFinestra, double dScala);

} // namespace ModScala

} // namespace verinto
