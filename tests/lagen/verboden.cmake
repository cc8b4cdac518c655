# A window that reaches the store, itself or through a module header, and an engine that reaches
# a window: each must be reported. The module header itself may use Qt SQL.
set(QUIRA_KOPPEN "db/Database.h=db;widgets/PanelKnop.h=widgets;core/Rij.h=core;advies/Module.h=module")
set(QUIRA_KOPPADEN "advies/Module.h=${CMAKE_CURRENT_LIST_DIR}/Module.h.txt")
set(QUIRA_BRONNEN "${CMAKE_CURRENT_LIST_DIR}/Venster.cpp.txt=window;${CMAKE_CURRENT_LIST_DIR}/Engine.cpp.txt=engine;${CMAKE_CURRENT_LIST_DIR}/Module.h.txt=module")
set(QUIRA_QT_SQL "QSqlQuery;qsqlquery.h")
set(QUIRA_QT_WIDGETS "QWidget;qwidget.h")
set(QUIRA_MAG_window "core;window;widgets;qtwidgets;module")
set(QUIRA_MAG_engine "core;engine")
set(QUIRA_MAG_module "core;engine;module;sql")
