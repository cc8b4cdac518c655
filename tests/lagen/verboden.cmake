# A window that reaches the store and an engine that reaches a window: both must be reported.
set(QUIRA_KOPPEN "db/Database.h=db;widgets/PanelKnop.h=widgets;core/Rij.h=core")
set(QUIRA_BRONNEN "${CMAKE_CURRENT_LIST_DIR}/Venster.cpp.txt=window;${CMAKE_CURRENT_LIST_DIR}/Engine.cpp.txt=engine")
set(QUIRA_QT_SQL "QSqlQuery;qsqlquery.h")
set(QUIRA_QT_WIDGETS "QWidget;qwidget.h")
set(QUIRA_MAG_window "core;window;widgets;qtwidgets")
set(QUIRA_MAG_engine "core;engine")
