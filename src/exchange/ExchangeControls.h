#pragma once
// The Qt controls the data-exchange screens are built of, declared once for the screens'
// headers; a screen's source includes the Qt headers of the controls it makes.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
