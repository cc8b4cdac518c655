-- Last year's database as that edition laid it out: the client table and the gift returns
-- without the fields added this year (category 7, WOZ value, the raised exemption's
-- sub-questions, transfer tax). Quotes in names, fields left empty and a row of another donor.
CREATE TABLE "Klanten" ("Klantnr" INTEGER PRIMARY KEY AUTOINCREMENT, "Klantcode" TEXT, "Achternaam" TEXT,
                        "Voorletters" TEXT, "Sofinummer" TEXT, "Geboortedatum" TEXT);
INSERT INTO "Klanten" VALUES (1, 'V"001', 'Iemand anders', 'X.', '999999990', '1950-01-01');
INSERT INTO "Klanten" VALUES (2, 'V''002', 'O''Brien', 'J.', '111222333', '1948-02-03');
CREATE TABLE "SchAlgemeen" ("Nr" INTEGER PRIMARY KEY AUTOINCREMENT, "KlantNr" INTEGER, "SchenkingsNr" TEXT,
                            "DatumSchenking" TEXT, "VerkNaam" TEXT, "VerkGeboortedatum" TEXT, "VerkSofinummer" TEXT,
                            "VerkGeslacht" TEXT, "VerkAdres" TEXT, "VerkPostcode" TEXT, "VerkWoonplaats" TEXT,
                            "VerkLand" TEXT, "VerkVerwantschap" TEXT, "VerkGroep" INTEGER, "VerkGezamenlijkeHH" TEXT,
                            "TotaalCat1" INTEGER, "Subtotaal" INTEGER, "TotaalTeBetalen" INTEGER);
INSERT INTO "SchAlgemeen" VALUES (1, 2, 'S-2014-1', '2014-05-05', 'Anna "Ans" d''Arc', '1990-03-04', '123456782', 'V',
                                  'Kerkstraat 1', '1234 AB', 'Ede', 'Nederland', 'dochter', 2, 'N',
                                  200000000, 200000000, 8000000);
INSERT INTO "SchAlgemeen" VALUES (2, 2, NULL, NULL, 'Stichting ''t Anker', NULL, '', NULL, NULL, '', NULL, NULL, NULL,
                                  NULL, '', NULL, NULL, NULL);
INSERT INTO "SchAlgemeen" VALUES (3, 1, NULL, '2014-01-01', 'Van een ander', NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                  NULL, 1, NULL, NULL, NULL, NULL);
