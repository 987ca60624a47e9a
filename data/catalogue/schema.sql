-- ZELT catalogue schema (SQLite 3).
--
-- Text keys are compared without regard to case, as the catalogue always was:
-- every text column is declared COLLATE NOCASE so that "SERIESID='zp'" finds "ZP".
-- Region columns: 0 = not offered in that sales region; any other value = offered
-- (in SERIES the value also orders the series lists).

PRAGMA foreign_keys = OFF;

CREATE TABLE DBVersion (
    VersionID TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE SERIES (
    ID           INTEGER PRIMARY KEY,
    SERIESID     TEXT COLLATE NOCASE NOT NULL UNIQUE,
    SERIES_NAME  TEXT COLLATE NOCASE,
    SERIES_Note  TEXT COLLATE NOCASE,
    SERIES_PIC   TEXT COLLATE NOCASE,
    ASIA         INTEGER NOT NULL DEFAULT 0,
    EUROPE       INTEGER NOT NULL DEFAULT 0,
    SOUTHAMERICA INTEGER NOT NULL DEFAULT 0,
    NORTHAMERICA INTEGER NOT NULL DEFAULT 0
);
-- The series lists of a sales region ("S.ASIA<>0 ... ORDER BY S.ASIA") in the region's order,
-- each series then joined to its models through their SERIESID index.
CREATE INDEX SERIES_ASIA ON SERIES (ASIA) WHERE ASIA<>0;
CREATE INDEX SERIES_EUROPE ON SERIES (EUROPE) WHERE EUROPE<>0;
CREATE INDEX SERIES_SOUTHAMERICA ON SERIES (SOUTHAMERICA) WHERE SOUTHAMERICA<>0;
CREATE INDEX SERIES_NORTHAMERICA ON SERIES (NORTHAMERICA) WHERE NORTHAMERICA<>0;

CREATE TABLE M_PT (
    ID           INTEGER PRIMARY KEY,
    SERIESID     TEXT COLLATE NOCASE NOT NULL,
    M_NAME       TEXT COLLATE NOCASE NOT NULL,
    PAD_S        REAL NOT NULL,
    PAD_V        REAL,  -- inner volume, mm3; optional (the physical model's pad volume)
    BUFFER       INTEGER NOT NULL DEFAULT 0,
    ASIA         INTEGER NOT NULL DEFAULT 0,
    EUROPE       INTEGER NOT NULL DEFAULT 0,
    SOUTHAMERICA INTEGER NOT NULL DEFAULT 0,
    NORTHAMERICA INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX M_PT_Series ON M_PT (SERIESID, BUFFER, PAD_S);
-- The pad series with a pad of at least the required area, whatever its buffer.
CREATE INDEX M_PT_Size ON M_PT (SERIESID, PAD_S);

CREATE TABLE M_Tube (
    ID           INTEGER PRIMARY KEY,
    SERIESID     TEXT COLLATE NOCASE NOT NULL,
    M_Name       TEXT COLLATE NOCASE NOT NULL,
    DIAMETER_IN  REAL NOT NULL,
    ASIA         INTEGER NOT NULL DEFAULT 0,
    EUROPE       INTEGER NOT NULL DEFAULT 0,
    SOUTHAMERICA INTEGER NOT NULL DEFAULT 0,
    NORTHAMERICA INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX M_Tube_Series ON M_Tube (SERIESID, DIAMETER_IN);

-- Ejectors (System_Cat 1) and vacuum units (System_Cat 2).
CREATE TABLE M_EJ (
    ID              INTEGER PRIMARY KEY,
    SERIESID        TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    M_Name          TEXT COLLATE NOCASE NOT NULL,
    M_Name1         TEXT COLLATE NOCASE,
    System_Cat      INTEGER NOT NULL,
    Type            INTEGER,
    Valve_V2        INTEGER,
    Flow_Type       TEXT COLLATE NOCASE,
    Max_pressure    REAL,
    Max_flow        REAL,
    Stand_Pressure  REAL,
    Air_Comsuption  REAL,
    N               INTEGER,
    P1              REAL,
    Q1              REAL,
    Nozzle_Diameter REAL,
    Sup_C           REAL,
    Sup_b           TEXT COLLATE NOCASE,
    Hakai_C         REAL,
    Hakai_b         TEXT COLLATE NOCASE,
    Diu_Diameter    REAL,
    ASIA            INTEGER NOT NULL DEFAULT 0,
    EUROPE          INTEGER NOT NULL DEFAULT 0,
    SOUTHAMERICA    INTEGER NOT NULL DEFAULT 0,
    NORTHAMERICA    INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX M_EJ_Kind ON M_EJ (System_Cat, Type, Valve_V2);
CREATE INDEX M_EJ_Series ON M_EJ (SERIESID, Flow_Type, Stand_Pressure, Nozzle_Diameter);
-- The vacuum units of a series, by supply conductance, and the series that have any.
CREATE INDEX M_EJ_SeriesKind ON M_EJ (SERIESID, System_Cat, Sup_C);

-- The form's second query keeps "SELECT * FROM EJ" as its design-time text.
CREATE VIEW EJ AS SELECT * FROM M_EJ;

CREATE TABLE M_VA (
    ID           INTEGER PRIMARY KEY,
    SERIESID     TEXT COLLATE NOCASE NOT NULL,
    M_Name       TEXT COLLATE NOCASE NOT NULL,
    Port         INTEGER NOT NULL,
    USE          INTEGER NOT NULL DEFAULT 0,
    C1to2        REAL NOT NULL,
    C2to3        REAL,
    ASIA         INTEGER NOT NULL DEFAULT 0,
    EUROPE       INTEGER NOT NULL DEFAULT 0,
    SOUTHAMERICA INTEGER NOT NULL DEFAULT 0,
    NORTHAMERICA INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX M_VA_Series ON M_VA (SERIESID, C1to2);
-- Every valve of a region by conductance (the switching valve's series list).
CREATE INDEX M_VA_Size ON M_VA (C1to2);

CREATE TABLE M_SPECON (
    ID           INTEGER PRIMARY KEY,
    SERIESID     TEXT COLLATE NOCASE NOT NULL,
    M_Name       TEXT COLLATE NOCASE NOT NULL,
    C1to2        REAL NOT NULL,
    ASIA         INTEGER NOT NULL DEFAULT 0,
    EUROPE       INTEGER NOT NULL DEFAULT 0,
    SOUTHAMERICA INTEGER NOT NULL DEFAULT 0,
    NORTHAMERICA INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX M_SPECON_Series ON M_SPECON (SERIESID, C1to2);

-- Leakage of workpiece surfaces: vacuum (P_) and leakage (L_) per surface, kept as text.
CREATE TABLE Material (
    ID             INTEGER PRIMARY KEY,
    SK_PAD         TEXT COLLATE NOCASE NOT NULL,
    SHAPE_Type     INTEGER NOT NULL,
    MATERIA_Type   INTEGER NOT NULL,
    PRESSTURE      TEXT COLLATE NOCASE NOT NULL,
    P_STEEL TEXT, L_STEEL TEXT,
    P_S_WOOD TEXT, L_S_WOOD TEXT,
    P_C_WOOD TEXT, L_C_WOOD TEXT,
    P_S_CONCRETE TEXT, L_S_CONCRETE TEXT,
    P_C_CONCRETE TEXT, L_C_CONCRETE TEXT,
    P_CIRCUIT TEXT, L_CIRCUIT TEXT,
    P_ST_CARDBOARD TEXT, L_ST_CARDBOARD TEXT,
    P_T_CARDBOARD TEXT, L_T_CARDBOARD TEXT,
    P_CARDBOARD TEXT, L_CARDBOARD TEXT,
    P_NEWS TEXT, L_NEWS TEXT,
    P_COPY TEXT, L_COPY TEXT,
    P_VINYL TEXT, L_VINYL TEXT,
    P_S_STYROFOAM TEXT, L_S_STYROFOAM TEXT,
    P_C_STYROFOAM TEXT, L_C_STYROFOAM TEXT,
    P_CD TEXT, L_CD TEXT,
    P_S_MARBLE TEXT, L_S_MARBLE TEXT,
    P_C_MARBLE TEXT, L_C_MARBLE TEXT,
    UNIQUE (SK_PAD, SHAPE_Type, MATERIA_Type, PRESSTURE)
);

-- Units of measure: base value = value * MultiPlier - AddNum.
CREATE TABLE UnitCategory (
    UnitCategoryId    INTEGER NOT NULL CHECK (UnitCategoryId BETWEEN 0 AND 127),
    SubUnitCategoryId INTEGER NOT NULL CHECK (SubUnitCategoryId BETWEEN 0 AND 127),
    UnitName          TEXT COLLATE NOCASE NOT NULL,
    UnitNameExt       TEXT COLLATE NOCASE,
    MultiPlier        REAL NOT NULL,
    AddNum            REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (UnitCategoryId, SubUnitCategoryId)
);

CREATE TABLE ParaInfo (
    ParaID            INTEGER NOT NULL,
    ParaType          INTEGER NOT NULL,
    UnitCategoryID    INTEGER NOT NULL,
    SubUnitCategoryID INTEGER NOT NULL,
    IsDefaultUnit     INTEGER NOT NULL DEFAULT 0,
    Avail_DecPoint    INTEGER NOT NULL DEFAULT 0,
    InputMin          REAL,
    InputMax          REAL,
    Confine           INTEGER NOT NULL DEFAULT 3,
    DefNum            REAL,
    LanId             INTEGER NOT NULL DEFAULT 1033,
    PRIMARY KEY (ParaID, UnitCategoryID, SubUnitCategoryID, LanId)
);

CREATE TABLE CommonValue (
    RecNumber         INTEGER PRIMARY KEY AUTOINCREMENT,
    ParaID            INTEGER NOT NULL,
    UnitCategoryID    INTEGER NOT NULL,
    SubUnitCategoryID INTEGER NOT NULL,
    LanId             INTEGER NOT NULL DEFAULT 1033,
    SortNo            INTEGER NOT NULL CHECK (SortNo BETWEEN 1 AND 10000),
    NumPopData        REAL NOT NULL,
    ParaDisName       TEXT COLLATE NOCASE DEFAULT '',
    UNIQUE (ParaID, UnitCategoryID, SubUnitCategoryID, LanId, SortNo)
);

CREATE TABLE ModelMaster (
    ModelID   INTEGER PRIMARY KEY,
    ModelName TEXT COLLATE NOCASE
);

CREATE TABLE ModelDetail (
    ModelID              INTEGER NOT NULL,
    ItemID               INTEGER NOT NULL,
    ParaID               INTEGER NOT NULL,
    InputFlag            INTEGER NOT NULL DEFAULT 0,
    DefUnitCategoryID    INTEGER NOT NULL,
    DefSubUnitCategoryID INTEGER NOT NULL,
    PRIMARY KEY (ModelID, ItemID)
);
CREATE INDEX ModelDetail_Para ON ModelDetail (ParaID);

-- Schemes 0 (free units) and 1 (standard) are built in and have no master row,
-- so stored schemes start at 2.
CREATE TABLE UnitSchemeMaster (
    SchemeID   INTEGER PRIMARY KEY AUTOINCREMENT,
    SchemeName TEXT COLLATE NOCASE,
    Memol      TEXT COLLATE NOCASE
);

CREATE TABLE UnitSchemeDetail (
    SchemeID          INTEGER NOT NULL,
    ModelID           INTEGER NOT NULL,
    ItemID            INTEGER NOT NULL,
    UnitCategoryID    INTEGER NOT NULL,
    SubUnitCategoryID INTEGER NOT NULL,
    PRIMARY KEY (SchemeID, ModelID, ItemID)
);
