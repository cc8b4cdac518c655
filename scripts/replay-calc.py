#!/usr/bin/env python3
"""Replays generated returns through `quira calc` so a change can be shown to leave every answer
byte for byte as it was.

    replay-calc.py genereer MAP [AANTAL]      writes AANTAL inputs of each kind (default 2000)
    replay-calc.py draai QUIRA INVOER UITVOER  runs every input, keeps stdout, stderr and exit code
    replay-calc.py vergelijk A B               lists the answers that differ; exit 1 when any does

The inputs are drawn from a fixed seed, so `genereer` gives the same files on every machine. They
mix complete returns with broken ones (missing dates, shares that do not add up, wrong categories)
so the refusals and their messages are replayed as well as the amounts.
"""

import json
import os
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

JN = ["J", "N", None]


def datum(r, van, tot):
    j = r.randint(van, tot)
    return f"{j:04d}-{r.randint(1, 12):02d}-{r.randint(1, 28):02d}"


def bedrag(r, hoog=500000):
    keuze = r.random()
    if keuze < 0.55:
        return r.randint(0, hoog)
    if keuze < 0.8:
        return round(r.uniform(0, hoog), r.choice([1, 2, 4]))
    if keuze < 0.9:
        return r.choice([0, 1, 0.5, 1.5, 2.5, 0.0001, 20047, 121296])
    return r.randint(0, hoog * 20)


def misschien(r, kans, waarde):
    return waarde if r.random() < kans else None


def posten(r, hoogste, kans_leeg=0.05):
    rijen = []
    for _ in range(r.choice([0, 0, 1, 1, 2, 3, 5])):
        if r.random() < kans_leeg:
            rijen.append({})
            continue
        cat = r.randint(1, hoogste) if r.random() > 0.03 else r.choice([0, hoogste + 1, None])
        rijen.append({"Categorie": cat, "Omschrijving": r.choice(["Rekening", "Auto", "Huis", "Lening", ""]),
                      "Bedrag": bedrag(r)})
    return rijen


SALDO_VELDEN = ["EigenWoning", "OverigeOnroerendeZaken", "RoerendeZaken", "BankGiroTegoeden", "ContantGeld",
                "VorderingenRestituties", "Effecten", "OndernemingsvermAandelen", "AandeelOnverdeeldeBoedels",
                "OverigeBezittingen", "Hypotheekschulden", "OverigeSchulden", "OverigeBelastingschulden",
                "Inkomstenbelasting", "AfgezonderdPartVerm"]

FICVER_ALG = ["FicVerVergunningAanspraak", "FicVerBewaardeRoerendeZak", "FicVerSchuldigErkend",
              "FicVerVruchtgebruik", "FicVerBedingGemaakt", "FicVerSchenkingGedaan", "FicVerRechtOpUitkering",
              "FicVerAndereVerkrijging"]

FICVER_WRD = ["FicVerWrdVergunAanspraak", "FicVerWrdBewaardeRoerZaak", "FicVerWrdSchuldigErkend",
              "FicVerWrdVruchtgebruik", "FicVerWrdVruchtgebruikEW", "FicVerWrdBedingGemaakt",
              "FicVerWrdSchenkingGedaan", "FicVerWrdRechtOpUitkering", "FicVerWrdAndereVerkrijg"]


def erfgenaam(r, nr, overlijden_jaar, goed, deel):
    groep = r.choice([1, 2, 2, 2, 3, 4, 5, 6, 7, 8, 9])
    if not goed and r.random() < 0.1:
        groep = r.choice([None, 0, 10])
    e = {"Nr": nr, "Naam": r.choice(["Jansen, P.", "de Vries, A.", "Bakker, M.", "", "Visser, R."]),
         "Geboortedatum": datum(r, 1920, overlijden_jaar - 1) if goed or r.random() < 0.9 else None,
         "Geslacht": r.choice(["M", "V"]) if goed else r.choice(["M", "V", None]), "Groep": groep,
         "Sofinummer": misschien(r, 0.5, str(r.randint(100000000, 999999999))),
         "IsErfgenaam": deel is not None, "IsLegataris": r.random() < 0.25}
    if deel is not None:
        e["ErfdeelTeller"], e["ErfdeelNoemer"] = deel
    if e["IsLegataris"] or (not goed and r.random() < 0.05):
        e["LegaatWaarde"] = r.randint(1, 100000) if goed else bedrag(r, 100000)
        e["LegaatVrijVanRecht"] = r.random() < 0.3
        e["LegaatNietAanvaard"] = r.random() < 0.1
    for v in FICVER_WRD:
        if r.random() < 0.04:
            e[v] = bedrag(r, 200000)
    for v in ["LastbevoordelingWaarde", "ErfdeelCorrectieWaarde", "VoorlopigeAanslag"]:
        if r.random() < 0.06:
            e[v] = bedrag(r, 50000)
    if not goed and r.random() < 0.1:
        e["BedrijfsopvFacNee"] = r.random() < 0.3
        e["BedrijfsopvFacKwijtsch"] = r.random() < 0.5
        e["BedrijfsopvFacUitstel"] = r.random() < 0.5
        e["BedrijfsopvAandeel"] = misschien(r, 0.8, bedrag(r, 300000))
        e["BedrijfsopvVordering"] = misschien(r, 0.5, bedrag(r, 100000))
    if r.random() < 0.1:
        e["Mantelzorger"] = groep in (2, 3, 4) if goed else r.random() < 0.5
    return e


def pensioen(r, nrs, goed):
    code = r.choice([1, 2, 3, 4, 5, 6]) if goed else r.choice([1, 2, 3, 4, 5, None, 7])
    p = {"NrX": r.choice(nrs), "PensioenJaarlijks": bedrag(r, 40000), "PensioenPremie": misschien(r, 0.3, bedrag(r, 5000)),
         "PensioenCode": code, "PensioenLooptijd": r.choice([None, 1, 5, 10, 15, 30]),
         "PensioenLeeftijdOudste": misschien(r, 0.4, r.randint(20, 95)),
         "PensioenLeeftijdJongste": misschien(r, 0.4, r.randint(0, 90)),
         "PensioenUitkerendeInstant": misschien(r, 0.5, "Pensioenfonds")}
    if goed:
        p["PensioenLooptijd"] = r.choice([1, 5, 10, 15, 30])
        p["PensioenLeeftijdOudste"] = r.randint(20, 95)
        p["PensioenLeeftijdJongste"] = r.randint(0, 90)
    return p


BEZIT_SALDO = {"OverigeOnroerendeZaken": [1], "RoerendeZaken": [7, 8, 9], "BankGiroTegoeden": [2], "ContantGeld": [6],
               "VorderingenRestituties": [5], "Effecten": [3, 4], "AandeelOnverdeeldeBoedels": [10],
               "AfgezonderdPartVerm": [11], "OverigeBezittingen": [12]}
SCHULD_SALDO = {"Hypotheekschulden": [1, 2], "OverigeSchulden": [5], "OverigeBelastingschulden": [4],
                "Inkomstenbelasting": [3]}


def totaal(rijen, cats):
    return sum(x.get("Bedrag") or 0 for x in rijen if x.get("Categorie") in cats)


def deel_van(r, waarde, breuk):
    if not waarde:
        return None
    return round(waarde * breuk, 4) if r.random() < 0.3 else int(waarde * breuk)


def erfbelasting(r):
    goed = r.random() < 0.75
    jaar = 2015 if goed else r.choice([2015, 2015, 2014, 2016])
    overlijden = datum(r, jaar, jaar) if goed or r.random() < 0.95 else None
    gehuwd = r.random() < 0.5
    klant = {"Achternaam": r.choice(["Visser", "Jansen", "de Boer"]), "Voorletters": "A.", "Geslacht": r.choice(["M", "V"]),
             "Geboortedatum": datum(r, 1915, 1985) if goed or r.random() < 0.95 else None, "Overlijdensdatum": overlijden,
             "Gehuwd": gehuwd}
    if gehuwd or r.random() < 0.1:
        klant.update({"Partner_Achternaam": "Partner", "Partner_Geslacht": r.choice(["M", "V"]),
                      "Partner_Geboortedatum": misschien(r, 0.9, datum(r, 1915, 1985))})
    gemeenschap = gehuwd and r.random() < 0.7
    alg = {"GemeenschapVanGoederen": "J" if gemeenschap else r.choice(["N", None]),
           "TestamentGemaakt": r.choice(["J", "N", "N", None]),
           "LaatKinderenNa": r.choice(JN), "AantalKinderen": r.choice([None, 0, 1, 2, 3])}
    vorm = None
    if alg["TestamentGemaakt"] == "J":
        vorm = r.choice(["VruchtgebrLangstlevende", "BoedelverdMetRenteclausul", "TestamentWetVerdeling",
                         "WettelijkErfZonderRentecl", "LegaatVanVruchtgebr"])
        if not gehuwd and vorm in ("VruchtgebrLangstlevende", "BoedelverdMetRenteclausul"):
            vorm = "TestamentWetVerdeling"
        alg[vorm] = "J"
        alg["DatumTestament"] = misschien(r, 0.8, datum(r, 1980, 2015))
        alg["NotarisNaamPlaats"] = misschien(r, 0.8, "Notaris, Utrecht")
        if vorm in ("VruchtgebrLangstlevende", "BoedelverdMetRenteclausul", "LegaatVanVruchtgebr"):
            alg["PercVruchtgebRentClausule"] = r.choice([0, 4, 6, 6, 6.5, 8, 12])
            alg["PercVrGebSamengesteld"] = r.choice(["J", "N"])
    if not goed:
        for v in ["VruchtgebrLangstlevende", "BoedelverdMetRenteclausul", "WettelijkErfZonderRentecl",
                  "TestamentWetVerdeling", "VruchtgebrGeenTestament", "PercVrGebSamengesteld", "LegaatVanVruchtgebr"]:
            if r.random() < 0.2:
                alg[v] = r.choice(JN)
        if r.random() < 0.2:
            alg["PercVruchtgebRentClausule"] = r.choice([None, 0, 4, 6, -1])
    if r.random() < 0.1:
        alg["VruchtgebrGeenTestament"] = r.choice(JN)
    if r.random() < 0.1:
        alg["DatumAfgewekenPercTestm"] = datum(r, 1990, 2015)
    for v in ["VrGebVruchtgebruik", "VrGebBezwaarden", "VrGebPUGeeindigd", "VrGebSchenkingGedaan",
              "VrGebVerkrijgingWerknemer", "FicVerAndereVerkrijging"]:
        if r.random() < 0.04:
            alg[v] = bedrag(r, 100000)
    if r.random() < 0.1:
        alg["SuccessieNr"] = "S-" + str(r.randint(1, 9999))

    woning = None
    if r.random() < 0.35:
        woning = {"Adres": "Dorpsstraat 1", "Plaats": "Ede", "Bedrag": bedrag(r, 600000)}
    bezit = posten(r, 12) if not goed else [x for x in posten(r, 12, 0) if x["Categorie"] in range(1, 13)]
    schuld = posten(r, 5) if not goed else [x for x in posten(r, 5, 0) if x["Categorie"] in range(1, 6)]
    begrafenis = [{"Categorie": r.choice([1, 1, 2]) if goed else r.choice([1, 2, 3, None]), "Omschrijving": "Uitvaart",
                   "Bedrag": bedrag(r, 15000)} for _ in range(r.choice([0, 1, 1, 2]))]

    ondernemingen = []
    for _ in range(r.choice([0, 0, 0, 0, 0, 1])):
        gc = r.randint(0, 300000)
        o = {"Naam": "Bedrijf", "OndernemingsvermBalans": bedrag(r, 300000), "TotaleOndernemingsverm": gc,
             "WaardeAandeelOverledene": bedrag(r, 300000)}
        if r.random() < 0.3:
            o["Boekwaarde"] = gc + r.randint(1 if goed else -1000, 100000)
        ondernemingen.append(o)
    if r.random() < 0.08:
        alg["WaardeABAandelen"] = bedrag(r, 200000)

    # The division over the estate, the partner and the community: row 2 and 3 take part of
    # what the items report, the community the rest (only when the marriage is in community).
    velden = {v: totaal(bezit, c) for v, c in BEZIT_SALDO.items()}
    velden.update({v: totaal(schuld, c) for v, c in SCHULD_SALDO.items()})
    velden["EigenWoning"] = (woning or {}).get("Bedrag") or 0
    velden["OndernemingsvermAandelen"] = sum(o["WaardeAandeelOverledene"] for o in ondernemingen) + (alg.get("WaardeABAandelen") or 0)
    saldo = []
    if goed:
        if gemeenschap:
            b2, b3 = r.choice([(0, 0), (0.25, 0.25), (0.5, 0), (0.1, 0.3)])
        else:
            b2, b3 = (1, 0) if not gehuwd else r.choice([(1, 0), (0.5, 0.5), (0.7, 0.3)])
        for cat, b in ((2, b2), (3, b3)):
            if b:
                s = {"Categorie": cat}
                for v, w in velden.items():
                    if b == 1 or (cat == 3 and b2 + b3 == 1):
                        s[v] = w - (deel_van(r, w, b2) or 0) if cat == 3 else w
                    else:
                        s[v] = deel_van(r, w, b) if not gemeenschap else (int(w * b) if w else None)
                saldo.append(s)
        if len(saldo) == 2 and not gemeenschap:
            # the partner's row takes exactly what the estate's row leaves
            for v, w in velden.items():
                saldo[1][v] = (w - (saldo[0].get(v) or 0)) if w else None
    else:
        for cat in ([2] if r.random() < 0.7 else []) + ([3] if gehuwd and r.random() < 0.6 else []):
            s = {"Categorie": cat}
            for v in SALDO_VELDEN:
                if r.random() < 0.25:
                    s[v] = bedrag(r)
            saldo.append(s)

    aantal = r.choice([0, 1, 1, 2, 2, 2, 3, 4, 6]) if not goed else r.choice([1, 1, 2, 2, 2, 3, 4, 6])
    erven_delen = [(1, aantal)] * aantal
    if aantal == 2 and r.random() < 0.3:
        erven_delen = [(1, 3), (2, 3)]
    if not goed and r.random() < 0.2 and aantal:
        erven_delen[0] = r.choice([(1, 1), (None, 2), (1, None), (2, 3)])
    erven = []
    for i in range(aantal):
        deel = erven_delen[i] if (goed or r.random() < 0.9) else None
        erven.append(erfgenaam(r, i + 1, int((overlijden or "2015")[:4]), goed, deel))
    if erven and (gehuwd and (vorm in ("VruchtgebrLangstlevende", "BoedelverdMetRenteclausul") or r.random() < 0.6)):
        erven[0]["Groep"] = 1
        erven[0]["Geslacht"] = erven[0]["Geslacht"] or "V"
    elif goed:
        for e in erven:
            if e["Groep"] == 1:
                e["Groep"] = 2
    if vorm == "LegaatVanVruchtgebr" and erven and r.random() < 0.7:
        e = erven[-1]
        e["IsLegataris"] = True
        if r.random() < 0.3 and not e["IsErfgenaam"]:
            e["LegaatvVrGebr100Perc"] = True
        else:
            e["LegaatVanVruchtgebr"] = r.randint(1, 100000)
            e.setdefault("LegaatWaarde", r.randint(1, 50000))
    nrs = [e["Nr"] for e in erven]
    pens = [pensioen(r, nrs, goed) for _ in range(r.choice([0, 0, 0, 1, 2]))] if nrs else []

    invoer = {"Klanten": klant, "SucAlgemeen": alg, "SucWoning": woning,
              "SucBezittingen": bezit, "SucSchulden": schuld, "SucBegrafenis": begrafenis,
              "SucOndernemingen": ondernemingen, "SucSaldo": saldo, "SucErfgenamen": erven, "SucPensioen": pens}
    # Keys left out now and then: a missing table is empty, as null is.
    for sleutel in ["SucWoning", "SucOndernemingen", "SucPensioen", "SucBegrafenis"]:
        if r.random() < 0.05:
            del invoer[sleutel]
    return invoer


def schenkbelasting(r):
    goed = r.random() < 0.75
    jaar = 2015 if goed else r.choice([2015, 2015, 2015, 2014])
    groep = r.choice([1, 2, 2, 3, 4, 5, 6]) if goed else r.choice([1, 2, 2, 3, 4, 5, 6, None, 7])
    alg = {"DatumSchenking": datum(r, jaar, jaar) if goed or r.random() < 0.95 else None,
           "MeerdereSchDitJaar": r.choice(["J", "N"]) if goed else r.choice(JN),
           "WieBetaaldSchenkingsrecht": r.choice([1, 2, 2]) if goed else r.choice([1, 2, 2, None]),
           "VerkNaam": "Verkrijger, B.", "VerkGeboortedatum": datum(r, 1940, 2014) if goed or r.random() < 0.95 else None,
           "VerkGeslacht": r.choice(["M", "V"]), "VerkGroep": groep,
           "AkteGemaakt": r.choice(JN), "VrijstAndereBijzondere": r.choice(["N", None, "J"])}
    if alg["AkteGemaakt"] == "J":
        alg["DatumAkte"] = datum(r, 2015, 2015) if goed else misschien(r, 0.8, datum(r, 2014, 2015))
        alg["NotarisNaamPlaats"] = "Notaris, Zwolle" if goed else misschien(r, 0.8, "Notaris, Zwolle")
    if groep == 2 and r.random() < 0.3 or not goed and r.random() < 0.1:
        alg["VrijstEenmaligVerhoogd"] = "J"
        keuze = r.choice(["VrijstEenmVerhWoning", "VrijstEenmVerhStudie", None])
        if keuze:
            alg[keuze] = "J"
        if not goed:
            for v in ["VrijstEenmVerhWoning", "VrijstEenmVerhStudie", "VrijstEenmVerhEerder"]:
                alg[v] = r.choice(JN)
    if alg["VrijstAndereBijzondere"] == "J":
        alg["VrijstAndereBedrag"] = bedrag(r, 50000)
        alg["VrijstAndereOmschrijving"] = "Bijzonder"
    if r.random() < 0.15:
        alg["NettoSchenking"] = bedrag(r, 300000)
    if r.random() < 0.1:
        alg["VerkSofinummer"] = str(r.randint(100000000, 999999999))
    gegevens = posten(r, 7, kans_leeg=0.02) if not goed else [x for x in posten(r, 7, 0) if x["Categorie"] in range(1, 8)]
    if goed:
        cats = {x["Categorie"] for x in gegevens}
        if cats & {6, 7}:
            alg["SchenkingOokGift"] = "J"
            alg["GiftRechtshandeling"] = "Gift"
            alg["GiftGegevens"] = "Gegevens"
        if 3 in cats:
            alg["OndernemingAandelen"] = "J"
            alg["Bedrijfsopvolging"] = r.choice([None, 0, 1, 2])
    else:
        alg["SchenkingOokGift"] = r.choice(JN)
        if r.random() < 0.1:
            alg["OndernemingAandelen"] = r.choice(JN)
            alg["Bedrijfsopvolging"] = r.choice([None, 0, 1, 2])
    woning = []
    if r.random() < 0.2 or 6 in {x.get("Categorie") for x in gegevens}:
        woning = [{"KadastraleGemeente": "Ede", "Bedrag": bedrag(r, 400000)} for _ in range(r.randint(1, 2))]
        alg["TotaalWOZ"] = r.randint(1, 400000) if goed else misschien(r, 0.8, bedrag(r, 400000))
        alg["PercOverdrBel"] = r.choice([2, 6]) if goed else r.choice([None, 2, 6])
        alg["BedragEerderBetOverdrBel"] = misschien(r, 0.3, bedrag(r, 20000))
    eerdere = []
    if alg["MeerdereSchDitJaar"] == "J" or (not goed and r.random() < 0.05):
        eerdere = [{"Datum": datum(r, jaar, jaar), "Omschrijving": "Eerder", "Bedrag": r.randint(1, 50000) if goed else bedrag(r, 50000),
                    "Betaald": misschien(r, 0.6, bedrag(r, 5000))} for _ in range(r.randint(1 if goed else 0, 3))]
    invoer = {"Klanten": {"Achternaam": "Schenker", "Geboortedatum": datum(r, 1930, 1980)},
              "SchAlgemeen": alg, "SchWoning": woning, "SchEerdere": eerdere, "SchGegevens": gegevens,
              "bevestig": r.random() < 0.6}
    if r.random() < 0.05:
        del invoer["Klanten"]
    return invoer


def genereer(map_, aantal):
    os.makedirs(map_, exist_ok=True)
    r = random.Random(20151231)
    for i in range(aantal):
        for soort, maak in (("erfbelasting", erfbelasting), ("schenkbelasting", schenkbelasting)):
            invoer = maak(r)
            if i % 97 == 0:
                # now and then a return without its header row, which is refused as input
                del invoer["SucAlgemeen" if soort == "erfbelasting" else "SchAlgemeen"]
            with open(os.path.join(map_, f"{soort}-{i:05d}.json"), "w") as f:
                json.dump(invoer, f, ensure_ascii=False)


def draai(quira, invoer, uitvoer):
    os.makedirs(uitvoer, exist_ok=True)
    namen = sorted(n for n in os.listdir(invoer) if n.endswith(".json"))

    def een(naam):
        soort = naam.split("-")[0]
        with open(os.path.join(invoer, naam), "rb") as f:
            p = subprocess.run([quira, "calc", soort], stdin=f, capture_output=True)
        with open(os.path.join(uitvoer, naam[:-5] + ".uit"), "wb") as f:
            f.write(b"exit %d\n--stdout\n" % p.returncode + p.stdout + b"--stderr\n" + p.stderr)

    with ThreadPoolExecutor(max_workers=2) as pool:
        list(pool.map(een, namen))
    print(f"{len(namen)} antwoorden in {uitvoer}")


def vergelijk(a, b):
    namen = sorted(set(os.listdir(a)) | set(os.listdir(b)))
    verschillen = 0
    for naam in namen:
        pa, pb = os.path.join(a, naam), os.path.join(b, naam)
        if not (os.path.exists(pa) and os.path.exists(pb)) or open(pa, "rb").read() != open(pb, "rb").read():
            verschillen += 1
            if verschillen <= 20:
                print("verschilt:", naam)
    print(f"{len(namen)} antwoorden vergeleken, {verschillen} verschillend")
    return 1 if verschillen else 0


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "genereer":
        genereer(sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 2000)
    elif len(sys.argv) == 5 and sys.argv[1] == "draai":
        draai(sys.argv[2], sys.argv[3], sys.argv[4])
    elif len(sys.argv) == 4 and sys.argv[1] == "vergelijk":
        sys.exit(vergelijk(sys.argv[2], sys.argv[3]))
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
