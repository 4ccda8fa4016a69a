#!/usr/bin/env python3
"""Writes the two report templates resources/report/travepiana.rav (flat beam) and
resources/report/traverastremata.rav (single-tapered beam) in the report engine's XML.

Run by hand after changing a template's texts or layout; the written files are committed.
Positions and sizes are in inches; the body region is 7.07 in wide, 0.6 in from the left edge.
"""
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

X0, W = 0.6, 7.07


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None or v is False:
            continue
        if v is True:
            v = "1"
        if isinstance(v, float):
            v = f"{v:.4f}".rstrip("0").rstrip(".")
        out.append(f"{k}={quoteattr(str(v))}")
    return " ".join(out)


def T(nome, x, y, w, testo, font="Normale", allinea=None, acapo=False):
    return f'<testo {attrs(nome=nome, x=x, y=y, larghezza=w, font=font, allinea=allinea, acapo=acapo)}>{escape(testo)}</testo>'


def DT(nome, x, y, w, campo="", font="Normale", allinea=None, acapo=False):
    return f'<datatesto {attrs(nome=nome, x=x, y=y, larghezza=w, campo=campo, font=font, allinea=allinea, acapo=acapo)}/>'


def DM(nome, x, y, w, campo="", font="Normale"):
    return f'<datamemo {attrs(nome=nome, x=x, y=y, larghezza=w, campo=campo, font=font)}/>'


def L(nome, x1, y1, x2, y2, spessore=0.5, allunga=False, colore=None):
    return f'<linea {attrs(nome=nome, x1=x1, y1=y1, x2=x2, y2=y2, spessore=spessore, allunga=allunga, colore=colore)}/>'


def R(nome, x, y, w, h, riempimento=None, spessore=0.0, allunga=False):
    return f'<rettangolo {attrs(nome=nome, x=x, y=y, larghezza=w, altezza=h, riempimento=riempimento, spessore=spessore, allunga=allunga)}/>'


def B(nome, h, *comps, tag="banda"):
    return f'<{tag} {attrs(nome=nome, altezza=h)}>' + "".join(comps) + f"</{tag}>"


def DB(nome, h, *comps):
    return B(nome, h, *comps, tag="databanda")


class Pagina:
    """A page of one region whose bands get automatic names unless named."""

    def __init__(self, nome):
        self.nome = nome
        self.regioni = []
        self.bande = []
        self.n = 0

    def auto(self):
        self.n += 1
        return f"b_{self.nome.lower()}_{self.n}"

    def add(self, banda):
        self.bande.append(banda)

    def regione(self, nome="region1"):
        if self.bande:
            self.regioni.append((self.nome_regione, self.bande))
        self.nome_regione = nome
        self.bande = []

    def xml(self):
        self.regione("fine")
        out = [f'<pagina nome="{self.nome}">']
        for nome, bande in self.regioni:
            out.append(f'<regione {attrs(nome=nome, x=X0, larghezza=W)}>' + "".join(bande) + "</regione>")
        out.append("</pagina>")
        return "\n".join(out)


def titolo(p, testo, nome=None):
    p.add(B(nome or p.auto(), 0.42, T(p.auto() + "_t", 0, 0.1, W, testo, "Sezione"),
            L(p.auto() + "_l", 0, 0.36, W, 0.36, 1.0, colore="#1F3A5F")))


def sottotitolo(p, testo, nome=None):
    p.add(B(nome or p.auto(), 0.3, T(p.auto() + "_t", 0, 0.08, W, testo, "Grassetto")))


def paragrafo(p, testo, nome=None):
    p.add(B(nome or p.auto(), 0.2, T(p.auto() + "_t", 0, 0.02, W, testo, "Normale", acapo=True)))


def riga(p, descrizione, simbolo, valore, unita="", nome=None):
    """A row of a data list: description, symbol, value (right-aligned) and unit."""
    n = nome or p.auto()
    p.add(B(n, 0.19,
            T(n + "_d", 0.1, 0.02, 3.95, descrizione),
            T(n + "_s", 4.1, 0.02, 0.95, simbolo, "Corsivo"),
            T(n + "_v", 5.05, 0.02, 1.2, valore, allinea="destra"),
            T(n + "_u", 6.35, 0.02, 0.7, unita),
            L(n + "_l", 0.1, 0.185, W, 0.185, 0.25, colore="#C8CED6")))


def riga_testo(p, descrizione, valore, nome=None):
    """A row of a data list whose value is a text: description and the text beside it."""
    n = nome or p.auto()
    p.add(B(n, 0.19,
            T(n + "_d", 0.1, 0.02, 2.2, descrizione),
            T(n + "_v", 2.35, 0.02, 4.7, valore),
            L(n + "_l", 0.1, 0.185, W, 0.185, 0.25, colore="#C8CED6")))


def spazio(p, h=0.12):
    p.add(B(p.auto(), h))


def intestazione_tabella(p, colonne, nome=None):
    """colonne: (x, w, testo, allinea)."""
    n = nome or p.auto()
    comps = [R(n + "_r", 0, 0, W, 0.22, riempimento="#E3E8EF")]
    for i, (x, w, t, a) in enumerate(colonne):
        comps.append(T(f"{n}_{i}", x, 0.04, w, t, "Grassetto", allinea=a))
    p.add(B(n, 0.24, *comps))


FONT = """
    <font nome="Normale" famiglia="DejaVu Sans" punti="8.5"/>
    <font nome="Corsivo" famiglia="DejaVu Serif" punti="8.5" corsivo="1"/>
    <font nome="Grassetto" famiglia="DejaVu Sans" punti="8.5" grassetto="1"/>
    <font nome="Piccolo" famiglia="DejaVu Sans" punti="7.5"/>
    <font nome="Sezione" famiglia="DejaVu Sans" punti="11.5" grassetto="1" colore="#1F3A5F"/>
    <font nome="Titolo" famiglia="DejaVu Sans" punti="12" grassetto="1" colore="#1F3A5F"/>
    <font nome="Esito" famiglia="DejaVu Sans" punti="8.5" grassetto="1" colore="#1B6E20"/>
    <font nome="Error" famiglia="DejaVu Sans" punti="8.5" grassetto="1" colore="#C00000"/>
    <font nome="Tabellacoefficienti" famiglia="DejaVu Sans Mono" punti="7"/>"""


def globale():
    return f"""<pagina_globale nome="GlobalPage1">{FONT}
    {B("intestazione", 0.75,
       '<immagine nome="userlogo" x="0.6" y="0" larghezza="1.1" altezza="0.6"/>',
       T("t_header", 1.85, 0.05, 4.6, "{header}", "Titolo"),
       T("t_sotto", 1.85, 0.3, 4.6, "Relazione di calcolo di trave in legno — NTC 2008, UNI EN 1995-1-1, UNI EN 1995-1-2", "Piccolo"),
       T("t_prog", 5.9, 0.05, 1.77, "{footer}", "Grassetto", allinea="destra"),
       L("l_header", 0.6, 0.66, 7.67, 0.66, 1.0, colore="#1F3A5F"), tag="intestazione")}
    {B("piede", 0.35,
       L("l_footer", 0.6, 0.05, 7.67, 0.05, 0.5, colore="#1F3A5F"),
       T("t_footer", 0.6, 0.1, 4, "{footer} — calcolo strutturale di travi in legno", "Piccolo"),
       T("t_pagina", 5.67, 0.1, 2.0, "Pagina {#pagina} di {#pagine}", "Piccolo", allinea="destra"), tag="piede")}
  </pagina_globale>"""


def pagina_geo(nome, rastremata):
    p = Pagina(nome)
    p.regione()
    titolo(p, "{cap_geotra}. GEOMETRIA DELLA TRAVE E SCHEMA STATICO", "band1")
    if rastremata:
        paragrafo(p, "La trave è un elemento di legno a sezione rettangolare di base costante e altezza "
                  "variabile linearmente (trave a semplice rastremazione): l'intradosso è rettilineo, "
                  "l'estradosso è inclinato dell'angolo α. Lo schema statico è quello di trave "
                  "semplicemente appoggiata alle estremità, con una cerniera fissa e un carrello.")
    else:
        paragrafo(p, "La trave è un elemento di legno a sezione rettangolare costante. Lo schema statico è "
                  "quello di trave semplicemente appoggiata alle estremità, con una cerniera fissa e un "
                  "carrello; la luce di calcolo L è la distanza fra le estremità della trave.")
    spazio(p)
    riga(p, "Luce di calcolo della trave", "L", "{l}", "m")
    riga(p, "Lunghezza d'appoggio all'estremità sinistra (appoggio 1)", "l₁", "{l1}", "mm")
    riga(p, "Lunghezza d'appoggio all'estremità destra (appoggio 2)", "l₂", "{l2}", "mm")
    riga(p, "Luce netta fra gli appoggi: L − (l₁ + l₂)/1000", "lᵢ", "{li}", "m")
    if rastremata:
        riga(p, "Altezza della sezione all'estremità 1", "h₁", "{h1}", "mm")
        riga(p, "Altezza della sezione all'estremità 2", "h₂", "{h2}", "mm")
        riga(p, "Inclinazione dell'estradosso", "α", "{a}", "°")
    else:
        riga(p, "Altezza della sezione", "h", "{h}", "mm")
    riga(p, "Base della sezione", "b", "{b}", "mm")
    riga(p, "Volume della trave" + (": (h₁ + h₂)/2 · b · L" if rastremata else ": h · b · L"), "V", "{v}", "m³")
    riga(p, "Interasse fra le travi", "i", "{inter}", "m")
    riga(p, "Vincolo all'estremità sinistra", "", "{vinsx}")
    riga(p, "Vincolo all'estremità destra", "", "{vindx}")
    spazio(p)
    p.add(B("b_vista", 2.9,
            T("t_vista", 0, 0.08, W, "Vista laterale quotata della trave, con i vincoli e i carichi dell'utente "
              "(sigle come nel capitolo {cap_precar})", "Grassetto"),
            '<disegno nome="vista" x="0" y="0.3" larghezza="7.07" altezza="2.6"/>'))
    return p.xml()


def pagina_fis(nome, rastremata):
    p = Pagina(nome)
    p.regione()
    titolo(p, "{cap_carfis}. CARATTERISTICHE DEL MATERIALE E DELLA SEZIONE", "band1")
    paragrafo(p, "Legno della classe di resistenza {legno}. Resistenze e moduli sono valori caratteristici, quelli della classe "
              "(UNI EN 338 per il legno massiccio, UNI EN 14080 per il lamellare incollato); il coefficiente "
              "parziale di sicurezza del materiale γM è quello della Tab. 4.4.III delle NTC 2008.")
    spazio(p)
    riga(p, "Massa volumica caratteristica", "ρk", "{legno.ro}", "kg/m³")
    riga(p, "Resistenza a flessione", "fm,k", "{legno.fmk}", "N/mm²")
    riga(p, "Resistenza a trazione parallela alla fibratura", "ft,0,k", "{legno.ft0k}", "N/mm²")
    riga(p, "Resistenza a trazione perpendicolare alla fibratura", "ft,90,k", "{legno.ft90k}", "N/mm²")
    riga(p, "Resistenza a compressione parallela alla fibratura", "fc,0,k", "{legno.fc0k}", "N/mm²")
    riga(p, "Resistenza a compressione perpendicolare alla fibratura", "fc,90,k", "{legno.fc90k}", "N/mm²")
    riga(p, "Resistenza a taglio", "fv,k", "{legno.fvk}", "N/mm²")
    riga(p, "Modulo elastico medio parallelo alla fibratura", "E0,mean", "{legno.e0m}", "N/mm²")
    riga(p, "Modulo elastico caratteristico (frattile 5 %) parallelo alla fibratura", "E0,05", "{legno.e05}", "N/mm²")
    riga(p, "Modulo elastico medio perpendicolare alla fibratura", "E90,mean", "{legno.e90}", "N/mm²")
    riga(p, "Modulo di taglio medio", "Gmean", "{legno.gm}", "N/mm²")
    riga(p, "Coefficiente parziale di sicurezza del materiale", "γM", "{legno.gamma}", "")
    spazio(p)
    sottotitolo(p, "Coefficiente di correzione kmod (NTC 2008 Tab. 4.4.IV, UNI EN 1995-1-1 Tab. 3.1)")
    riga_testo(p, "Materiale", "{legno.kmod.materiale}")
    riga_testo(p, "Riferimento normativo", "{legno.kmod.riferimento}")
    riga(p, "Classe di servizio", "", "{legno.classeservizio}")
    intestazione_tabella(p, [(0.1, 1.3, "permanente", "centro"), (1.5, 1.3, "lunga durata", "centro"),
                             (2.9, 1.3, "media durata", "centro"), (4.3, 1.3, "breve durata", "centro"),
                             (5.7, 1.3, "istantaneo", "centro")])
    p.add(B(p.auto(), 0.22, *[T(f"t_kmod{i}", 0.1 + 1.4 * i, 0.03, 1.3, "{legno.kmod[%d]}" % i, allinea="centro") for i in range(5)]))
    spazio(p)
    sottotitolo(p, "Coefficiente di deformazione kdef (NTC 2008 Tab. 4.4.V, UNI EN 1995-1-1 Tab. 3.2)")
    riga_testo(p, "Materiale", "{legno.kdef.materiale}")
    riga_testo(p, "Riferimento normativo", "{legno.kdef.riferimento}")
    riga(p, "Classe di servizio dell'elemento", "", "{classeservizio}")
    riga(p, "Coefficiente di deformazione", "kdef", "{legno.kdef.val}")
    spazio(p)
    sottotitolo(p, "Caratteristiche geometriche della sezione lungo l'asse (z in m dall'estremità 1)")
    if rastremata:
        riga(p, "Altezza", "h(z)", "{hz[1]} z + {hz[0]}", "cm")
        riga(p, "Area", "A(z)", "{az[1]} z + {az[0]}", "cm²")
        p.add(B(p.auto(), 0.19, T("t_wz_d", 0.1, 0.02, 1.6, "Modulo di resistenza"), T("t_wz", 1.75, 0.02, 5.3, "W(z) = {wz[2]} z² + {wz[1]} z + {wz[0]}  cm³")))
        p.add(B(p.auto(), 0.19, T("t_jz_d", 0.1, 0.02, 1.6, "Momento d'inerzia"), T("t_jz", 1.75, 0.02, 5.3, "J(z) = {jz[3]} z³ + {jz[2]} z² + {jz[1]} z + {jz[0]}  cm⁴")))
    else:
        riga(p, "Altezza", "h", "{hz[0]}", "cm")
        riga(p, "Area", "A", "{az[0]}", "cm²")
        riga(p, "Modulo di resistenza", "W", "{wz[0]}", "cm³")
        riga(p, "Momento d'inerzia", "J", "{jz[0]}", "cm⁴")
    return p.xml()


def pagina_act(nome):
    p = Pagina(nome)
    p.regione("region1")
    titolo(p, "{cap_anaazi}. ANALISI DELLE AZIONI AMBIENTALI", "b_act_tit")
    p.add(B("band1", 0.0))
    sottotitolo(p, "{cap_anaazi}.1. Azione del vento (NTC 2008 §3.3)")
    riga(p, "Zona di vento", "", "{cv.zona}")
    riga(p, "Velocità di riferimento di base della zona", "vb,0", "{cv.vb0}", "m/s")
    riga(p, "Altitudine di riferimento della zona", "a0", "{cv.a0}", "m")
    riga(p, "Parametro della zona", "ka", "{cv.ka}", "1/s")
    riga(p, "Altitudine del sito sul livello del mare", "as", "{cv.alt}", "m")
    riga(p, "Velocità di riferimento (NTC 2008 §3.3.2)", "vb", "{cv.vb}", "m/s")
    riga(p, "Classe di rugosità del terreno (Tab. 3.3.III)", "", "{cv.crugter}")
    riga(p, "Distanza dalla costa (fascia)", "", "{cv.dcost}")
    riga(p, "Categoria di esposizione del sito (Tab. 3.3.II)", "", "{cv.espcat.cat}")
    riga(p, "Parametri della categoria di esposizione", "kr", "{cv.espcat.kr}")
    riga(p, "", "z0", "{cv.espcat.z0}", "m")
    riga(p, "", "zmin", "{cv.espcat.zmin}", "m")
    riga(p, "Altezza dell'edificio", "z", "{cv.hed}", "m")
    riga(p, "Tipo di topografia del sito", "", "{cv.ct.tipo}")
    p.add(B("band2", 0.38,
            T("b2_d", 0.1, 0.02, 3.95, "Rilievo isolato: altezza del rilievo H e sua lunghezza D"),
            T("b2_v", 4.1, 0.02, 2.9, "H = {cv.ct.h} m;  D = {cv.ct.d} m"),
            T("b2_d2", 0.1, 0.2, 3.95, "Quota della costruzione sul pendio"),
            T("b2_v2", 4.1, 0.2, 2.9, "h = {cv.ct.hp} m")))
    p.add(B("band3", 0.19, T("b3_d", 0.1, 0.02, 3.95, "Distanza della costruzione dal ciglio"),
            T("b3_v", 4.1, 0.02, 2.9, "x = {cv.ct.x} m")))
    p.add(B("band4", 0.19, T("b4_d", 0.1, 0.02, 3.95, "Distanza orizzontale dalla cresta"),
            T("b4_v", 4.1, 0.02, 2.9, "x = {cv.ct.x} m")))
    p.add(B("band5", 0.0))
    riga(p, "Coefficiente di topografia (NTC 2008 §3.3.7)", "ct", "{cv.ct.value}")
    riga(p, "Coefficiente di esposizione (NTC 2008 §3.3.7)", "ce", "{cv.ce}")
    riga(p, "Pressione cinetica di riferimento: qb = ½ ρ vb²", "qb", "{cv.qb}", "daN/m²")
    riga(p, "Inclinazione della falda", "α", "{cv.alfasxdx}", "°")
    riga(p, "Tipologia dell'edificio per i coefficienti di forma", "", "{cp.tipo}")
    p.add(B("band6", 0.0))
    intestazione_tabella(p, [(0.1, 2.6, "Coefficiente di forma cp (§3.3.8)", None), (2.8, 1.0, "", None),
                             (3.9, 3.1, "Pressione p = qb ce cp cd  [daN/m²]", None)])
    for caso, testo in (("c1_lw", "tipo 1, vento da sinistra"), ("c2_lw", "tipo 2, vento da sinistra"),
                        ("c1_rw", "tipo 1, vento da destra"), ("c2_rw", "tipo 2, vento da destra")):
        riga(p, f"Falda della trave: {testo}", "cp = {cv.cp.%s_fsd}" % caso, "{cv.qz.p_%s_fsd}" % caso, "daN/m²")
    riga(p, "Coefficiente d'attrito (§3.3.5)", "cf", "{cv.cf.value}")
    riga(p, "Pressione di riferimento: qb · ce · cd", "p", "{cv.qz.p}", "daN/m²")
    riga(p, "Azione tangente del vento: qb · ce · cf", "pf", "{cv.qz.tan}", "daN/m²")
    p.add(B("band7", 0.12))
    sottotitolo(p, "{cap_anaazi}.2. Azione della neve (NTC 2008 §3.4)")
    paragrafo(p, "Carico della neve sulla copertura: qs = μi · qsk · CE · Ct (NTC 2008 §3.4.1).")
    riga(p, "Zona di carico della neve", "", "{cn.zona}")
    riga(p, "Altitudine del sito sul livello del mare", "as", "{cn.alt}", "m")
    riga(p, "Carico della neve al suolo (§3.4.2)", "qsk", "{cn.qsk}", "daN/m²")
    riga(p, "Coefficiente di esposizione (§3.4.3)", "CE", "{cn.ce}")
    riga(p, "Coefficiente termico (§3.4.4)", "Ct", "{cn.ct}")
    riga(p, "Inclinazione della falda", "α", "{cn.alfasxdx}", "°")
    paragrafo(p, "{frase}.")
    riga(p, "Carico della neve sulla falda, condizione non ventosa", "qs", "{cn.svsxdx}", "daN/m²")
    riga(p, "Carico della neve sulla falda, condizione ventosa 2", "qs", "{cn.cvsxdx2}", "daN/m²")
    riga(p, "Carico della neve sulla falda, condizione ventosa 3", "qs", "{cn.cvsxdx3}", "daN/m²")
    return p.xml()


def pagina_car(nome, rastremata):
    p = Pagina(nome)
    p.regione()
    titolo(p, "{cap_precar}. CARICHI AGENTI SULLA TRAVE", "b_car_tit")
    paragrafo(p, "I carichi sono descritti nel sistema di riferimento locale del carico: z è l'ascissa lungo "
              "l'asse x del sistema, α la direzione del carico rispetto a quell'asse. SYS0 è il sistema "
              "dell'intradosso (origine nell'estremità 1, asse lungo la trave), SYS1 quello "
              "dell'estradosso" + (" inclinato di α." if rastremata else "."))
    sottotitolo(p, "{cap_precar}.1. Peso proprio della trave (G1T) e carico permanente del solaio (G2S)")
    riga(p, "Peso proprio della trave: G1T(z) = a z + b", "a", "{loads.g1t.z[1]}", "daN/m²")
    riga(p, "", "b", "{loads.g1t.z[0]}", "daN/m")
    riga(p, "Peso del solaio portato (per l'interasse)", "G2S", "{loads.g2s.z[0]}", "daN/m")
    sottotitolo(p, "{cap_precar}.2. Carichi da vento (VS1, VS2, VD1, VD2)")
    riga(p, "Vento da sinistra, pressione di tipo 1", "VS1", "{loads.vs1.z[0]}", "daN/m")
    riga(p, "Vento da sinistra, pressione di tipo 2", "VS2", "{loads.vs2.z[0]}", "daN/m")
    riga(p, "Vento da destra, pressione di tipo 1", "VD1", "{loads.vd1.z[0]}", "daN/m")
    riga(p, "Vento da destra, pressione di tipo 2", "VD2", "{loads.vd2.z[0]}", "daN/m")
    riga(p, "Lunghezza caricata dal vento", "", "{lalfa}", "m")
    sottotitolo(p, "{cap_precar}.3. Carichi da neve (NSV, NV1, NV2)")
    paragrafo(p, "Durata del carico della neve: {if6}; categoria Q{if5} (neve a quota {if4} 1000 m s.l.m., NTC 2008 Tab. 2.5.I).")
    riga(p, "Neve, condizione non ventosa", "NSV", "{loads.nsv.z[0]}", "daN/m")
    riga(p, "Neve, condizione ventosa 1", "NV1", "{loads.nv1.z[0]}", "daN/m")
    riga(p, "Neve, condizione ventosa 2", "NV2", "{loads.nv2.z[0]}", "daN/m")
    sottotitolo(p, "{cap_precar}.4. Azione sismica (E0H, E0V)")
    riga(p, "Componente orizzontale: E0H(z) = a z + b", "a", "{e0h.z[1]}", "daN/m²")
    riga(p, "", "b", "{e0h.z[0]}", "daN/m")
    riga(p, "Componente verticale: E0V(z) = a z + b", "a", "{e0v.z[1]}", "daN/m²")
    riga(p, "", "b", "{e0v.z[0]}", "daN/m")
    if rastremata:
        riga(p, "Altezza della trave all'estremità 1 (quota di SYS1)", "h₁", "{h1_m}", "m")
        riga(p, "Inclinazione dell'estradosso", "α", "{a}", "°")
    else:
        riga(p, "Altezza della trave (quota di SYS1)", "h", "{h_m}", "m")
    riga(p, "Luce della trave", "L", "{l}", "m")
    # User loads: each data band carries its heading, printed only when the table has rows.
    def testata(nome, h, titolo_dt, colonne):
        comps = [titolo_dt, R(nome + "_r", 0, h - 0.24, W, 0.22, riempimento="#E3E8EF")]
        for i, (x, w, t, a) in enumerate(colonne):
            comps.append(T(f"{nome}_{i}", x, h - 0.2, w, t, "Grassetto", allinea=a))
        return B(nome, h, *comps, tag="testata")
    p.add(DB("databand1", 0.19,
             testata("tt_cat", 0.56, T("tt_cat_t", 0, 0.08, W, "{cap_precar}.5. Coefficienti di combinazione ψ delle categorie dei carichi dell'utente (NTC 2008 Tab. 2.5.I)", "Grassetto"),
                     [(0.1, 0.8, "Categoria", None), (1.0, 1.0, "ψ0", "destra"), (2.1, 1.0, "ψ1", "destra"), (3.2, 1.0, "ψ2", "destra")]),
             DT("dt_cat", 0.1, 0.02, 0.8), DT("dt_psi0", 1.0, 0.02, 1.0, allinea="destra"),
             DT("dt_psi1", 2.1, 0.02, 1.0, allinea="destra"), DT("dt_psi2", 3.2, 0.02, 1.0, allinea="destra"),
             L("dt_cat_l", 0.1, 0.185, 4.3, 0.185, 0.25, colore="#C8CED6")))
    p.add(DB("databand2", 0.19,
             testata("tt_sys", 0.56, T("tt_sys_t", 0, 0.08, W, "{cap_precar}.6. Sistemi di riferimento definiti dal progettista (origine e rotazione rispetto a SYS0)", "Grassetto"),
                     [(0.1, 0.55, "Sigla", None), (0.7, 3.2, "Descrizione", None), (3.95, 0.95, "x [m]", "destra"),
                      (5.0, 0.95, "y [m]", "destra"), (6.05, 0.95, "rot. [°]", "destra")]),
             DT("dt_sysacr", 0.1, 0.02, 0.55, font="Grassetto"), DT("dt_nome", 0.7, 0.02, 3.2),
             DT("dt_x", 3.95, 0.02, 0.95, allinea="destra"), DT("dt_y", 5.0, 0.02, 0.95, allinea="destra"),
             DT("dt_rot", 6.05, 0.02, 0.95, allinea="destra"),
             L("dt_sys_l", 0.1, 0.185, W, 0.185, 0.25, colore="#C8CED6")))
    intest_car = [(0.1, 0.5, "Sigla", None), (0.65, 2.6, "Descrizione", None), (3.3, 0.4, "Cat.", None),
                  (3.7, 1.0, "Durata", None), (4.75, 0.5, "Sist.", None)]
    p.add(DB("databand3", 0.42,
             testata("tt_dist", 0.56, T("tt_dist_t", 0, 0.08, W, "{cap_precar}.7. Altri carichi distribuiti (intensità q(z) in daN/m, z in m)", "Grassetto"),
                     intest_car + [(5.3, 0.5, "α [°]", "destra"), (5.85, 0.55, "zi [m]", "destra"), (6.45, 0.6, "zf [m]", "destra")]),
             DT("dt_dist_acr", 0.1, 0.02, 0.5, font="Grassetto"), DT("dt_dist_nome", 0.65, 0.02, 2.6),
             DT("dt_dist_cat", 3.3, 0.02, 0.35), DT("dt_dist_durata", 3.7, 0.02, 1.0),
             DT("dt_dist_sys", 4.75, 0.02, 0.5), DT("dt_dist_alfa", 5.3, 0.02, 0.5, allinea="destra"),
             DT("dt_dist_zi", 5.85, 0.02, 0.55, allinea="destra"), DT("dt_dist_zf", 6.45, 0.02, 0.6, allinea="destra"),
             DT("dt_dist_eqnome", 0.65, 0.21, 0.7, font="Corsivo"), DT("dt_dist_eqexp", 1.4, 0.21, 5.6, font="Corsivo"),
             L("dt_dist_l", 0.1, 0.415, W, 0.415, 0.25, colore="#C8CED6")))
    p.add(DB("databand4", 0.19,
             testata("tt_punt", 0.56, DT("DataText65", 0, 0.08, W, "Param.cap_precar + '.8. Altri carichi concentrati (intensità in daN, z in m)'", font="Grassetto"),
                     intest_car + [(5.3, 0.55, "z [m]", "destra"), (5.9, 0.5, "α [°]", "destra"), (6.4, 0.65, "F [daN]", "destra")]),
             DT("dt_punt_acr", 0.1, 0.02, 0.5, font="Grassetto"), DT("dt_punt_nome", 0.65, 0.02, 2.6),
             DT("dt_punt_cat", 3.3, 0.02, 0.35), DT("dt_punt_durata", 3.7, 0.02, 1.0),
             DT("dt_punt_sys", 4.75, 0.02, 0.5), DT("dt_punt_zp", 5.3, 0.02, 0.55, allinea="destra"),
             DT("dt_punt_alfa", 5.9, 0.02, 0.5, allinea="destra"), DT("dt_punt_val", 6.4, 0.02, 0.65, allinea="destra"),
             L("dt_punt_l", 0.1, 0.185, W, 0.185, 0.25, colore="#C8CED6")))
    return p.xml()


def pagina_per(nome):
    p = Pagina(nome)
    p.regione()
    titolo(p, "{cap_percoe}. COEFFICIENTI PARZIALI PER LE AZIONI", "b_per_tit")
    paragrafo(p, "Coefficienti parziali γ per le azioni nelle verifiche agli stati limite ultimi (NTC 2008 "
              "§2.6.1, Tab. 2.6.I): γG1 per i carichi permanenti strutturali, γG2 per i permanenti non "
              "strutturali, γQi per i carichi variabili.")
    spazio(p)
    intestazione_tabella(p, [(0.1, 1.2, "Insieme", None), (1.4, 1.2, "γG1", "destra"), (2.7, 1.2, "γG2", "destra"),
                             (4.0, 1.2, "γQi", "destra")])
    p.add(DB("databand1", 0.19, DT("dt_nome", 0.1, 0.02, 1.2), DT("dt_g1", 1.4, 0.02, 1.2, allinea="destra"),
             DT("dt_g2", 2.7, 0.02, 1.2, allinea="destra"), DT("dt_qi", 4.0, 0.02, 1.2, allinea="destra"),
             L("dt_g_l", 0.1, 0.185, 5.3, 0.185, 0.25, colore="#C8CED6")))
    return p.xml()


def pagina_com(nome):
    p = Pagina(nome)
    p.regione()
    titolo(p, "{cap_combo}. COMBINAZIONI DI CARICO", "b_com_tit")
    paragrafo(p, "Combinazioni delle azioni secondo NTC 2008 §2.5.3: fondamentale (SLU), caratteristica rara e "
              "quasi permanente (SLE), sismica e eccezionale d'incendio. Per ogni combinazione sono riportati "
              "la descrizione, il carico di durata più breve che definisce kmod (NTC 2008 §4.4.6, UNI EN "
              "1995-1-1 §3.1.3) con il suo valore e i coefficienti con cui ciascun carico vi entra (γ·ψ).")
    spazio(p)
    # Coefficient cells are created by the builder from 45.88 mm below the band's top, six per row.
    p.add(DB("databand1", 1.95,
             R("combo_r", 0, 0.02, W, 0.2, riempimento="#E3E8EF"),
             T("combo_t", 0.1, 0.05, 1.2, "Combinazione n.", "Grassetto"),
             DT("combo_id", 1.3, 0.05, 0.6, "", "Grassetto"),
             T("combo_kt", 3.3, 0.05, 1.9, "kmod definito dal carico", "Grassetto", allinea="destra"),
             DT("combo_kmoddefiner", 5.25, 0.05, 0.5, "", "Grassetto"),
             T("combo_kv", 5.7, 0.05, 0.75, "kmod =", "Grassetto", allinea="destra"),
             DT("combo_kmodvalue", 6.5, 0.05, 0.5, "", "Grassetto", allinea="destra"),
             DM("combo_desc", 0.1, 0.3, 6.9, "").replace("/>", ' altezza="1.25"/>'),
             T("combo_ct", 0.1, 1.6, 6.9, "Coefficienti dei carichi nella combinazione:", "Piccolo"),
             L("vline1", 0, 0.02, 0, 1.93), L("vline2", W, 0.02, W, 1.93),
             L("hline2", 0, 1.93, W, 1.93)))
    return p.xml()


def riga_verifica(p, k, banda, unita, descrizione, combinazione=True, deformazione=False):
    """The band of one check: title, governing combination, acting and limit value, ratio and outcome."""
    comps = [R(f"r_{banda}", 0, 0.02, W, 0.2, riempimento="#E3E8EF"),
             DT(f"dt_ver{k}_tit", 0.1, 0.05, 6.9, f"Param.ver{k}_tit", "Grassetto"),
             T(f"t_ver{k}_desc", 0.1, 0.27, 6.9, descrizione, "Piccolo", acapo=True)]
    y = 0.47
    if combinazione:
        comps += [T(f"t_ver{k}_c", 0.1, y, 1.15, "Combinazione n."), DT(f"dt_ver{k}_ci", 1.2, y, 0.4, f"Param.ver{k}_ci"),
                  DT(f"dt_ver{k}_combodesc", 1.6, y, 5.4, f"Param.ver{k}_combodesc", "Piccolo", acapo=True)]
        y += 0.2
    comps += [T(f"t_ver{k}_z", 0.1, y, 0.9, "ascissa z ="), DT(f"dt_ver{k}_z", 0.95, y, 0.55, f"Param.ver{k}_z", allinea="destra"),
              T(f"t_ver{k}_zu", 1.55, y, 0.3, "m"),
              T(f"t_ver{k}_sd", 1.85, y, 0.4, "Ed =", "Corsivo", allinea="destra"),
              DT(f"dt_ver{k}_left", 2.3, y, 0.85, f"Param.ver{k}_left", allinea="destra"),
              DT(f"dt_ver{k}_middle", 3.2, y, 0.2, f"Param.ver{k}_middle", allinea="centro"),
              T(f"t_ver{k}_rd", 3.4, y, 0.4, "Rd =", "Corsivo", allinea="destra"),
              DT(f"dt_ver{k}_right", 3.85, y, 0.85, f"Param.ver{k}_right", allinea="destra"),
              T(f"t_ver{k}_u", 4.75, y, 0.6, unita),
              DT(f"dt_ver{k}_per", 5.3, y, 0.7, f"Param.ver{k}_per", allinea="destra"),
              DT(f"dt_ver{k}_ver", 6.05, y, 1.0, f"Param.ver{k}_ver", "Esito", allinea="destra")]
    p.add(B(banda, y + 0.26, *comps))


def pagina_ver(nome, rastremata):
    p = Pagina(nome)
    p.regione()
    titolo(p, "{cap_ver}. VERIFICHE DI RESISTENZA, DI DEFORMABILITÀ E AL FUOCO", "b_ver_tit")
    paragrafo(p, "Verifiche agli stati limite secondo NTC 2008 §4.4 e UNI EN 1995-1-1 §6. Per ogni verifica: "
              "la combinazione che la governa, l'ascissa z lungo la trave, il valore di calcolo dell'effetto "
              "Ed e la resistenza (o il limite) di calcolo Rd, con Rd = kmod · Xk / γM; il rapporto Ed/Rd "
              "espresso in percentuale. Le tensioni sono in daN/m² (1 N/mm² = 100 000 daN/m²), gli indici "
              "di pressoflessione e tensoflessione sono adimensionali, le frecce in mm.", "b_ver_intro")
    T_ = "daN/m²"
    if rastremata:
        righe = [(T_, "τd ≤ fv,d (NTC 2008 §4.4.8.1.9; EN 1995-1-1 §6.1.7)"),
                 (T_, "σc,90,d ≤ kc,90 · fc,90,d sull'area d'appoggio (EN 1995-1-1 §6.1.5)"),
                 (T_, "σc,90,d ≤ kc,90 · fc,90,d sull'area d'appoggio (EN 1995-1-1 §6.1.5)"),
                 (T_, "σm,α,d ≤ km,α · fm,d al bordo rastremato compresso (EN 1995-1-1 §6.4.2)"),
                 (T_, "σm,α,d ≤ km,α · fm,d al bordo rastremato teso (EN 1995-1-1 §6.4.2)"),
                 (T_, "σm,d = kl · 6 Md / (b h²) ≤ fm,d all'intradosso (EN 1995-1-1 §6.4.3)"),
                 (T_, "σt,90,d = kp · 6 Md / (b h²) ≤ ft,90,d all'intradosso (EN 1995-1-1 §6.4.3)"),
                 ("", "(σc,0,d / fc,0,d)² + σm,d / fm,d ≤ 1 (NTC 2008 §4.4.8.1.8; EN 1995-1-1 §6.2.4)"),
                 ("", "(σc,0,d / fc,0,d)² + σm,d / fm,d ≤ 1 (NTC 2008 §4.4.8.1.8; EN 1995-1-1 §6.2.4)"),
                 ("", "σt,0,d / ft,0,d + σm,d / fm,d ≤ 1 (NTC 2008 §4.4.8.1.7; EN 1995-1-1 §6.2.3)"),
                 ("", "σt,0,d / ft,0,d + σm,d / fm,d ≤ 1 (NTC 2008 §4.4.8.1.7; EN 1995-1-1 §6.2.3)")]
    else:
        righe = [(T_, "τd = 1,5 Vd / (b h) ≤ fv,d (NTC 2008 §4.4.8.1.9; EN 1995-1-1 §6.1.7)"),
                 (T_, "σc,90,d = Rd / (b l₁) ≤ fc,90,d sull'area d'appoggio (EN 1995-1-1 §6.1.5)"),
                 (T_, "σc,90,d = Rd / (b l₂) ≤ fc,90,d sull'area d'appoggio (EN 1995-1-1 §6.1.5)"),
                 ("", "(σc,0,d / fc,0,d)² + σm,d / fm,d ≤ 1 (NTC 2008 §4.4.8.1.8; EN 1995-1-1 §6.2.4)"),
                 ("", "(σc,0,d / fc,0,d)² + σm,d / fm,d ≤ 1 (NTC 2008 §4.4.8.1.8; EN 1995-1-1 §6.2.4)"),
                 ("", "σt,0,d / ft,0,d + σm,d / fm,d ≤ 1 (NTC 2008 §4.4.8.1.7; EN 1995-1-1 §6.2.3)"),
                 ("", "σt,0,d / ft,0,d + σm,d / fm,d ≤ 1 (NTC 2008 §4.4.8.1.7; EN 1995-1-1 §6.2.3)")]
    for k, (u, d) in enumerate(righe):
        riga_verifica(p, k, f"band{k + 1}", u, d)
    n = len(righe)
    riga_verifica(p, n, f"band{n + 1}", "mm", "Freccia istantanea nella combinazione caratteristica: uinst ≤ L / "
                  "maxuist (NTC 2008 §4.4.7; EN 1995-1-1 §7.2)")
    riga_verifica(p, n + 1, f"band{n + 2}", "mm", "Freccia finale: ufin = uinst + ψ2 · kdef · uinst,qp ≤ L / maxufin "
                  "(NTC 2008 §4.4.7; EN 1995-1-1 §2.2.3)", combinazione=False)
    p.add(B(f"band{n + 3}", 1.35,
            R("r_fuoco", 0, 0.02, W, 0.2, riempimento="#E3E8EF"),
            T("t_fuoco", 0.1, 0.05, 6.9, "Resistenza al fuoco (EN 1995-1-2 §4.2.2, metodo della sezione efficace)", "Grassetto"),
            T("t_fuoco_d", 0.1, 0.27, 6.9, "La sezione è ridotta della profondità di carbonizzazione minuto per minuto; "
              "la resistenza raggiunta è il tempo in cui la prima verifica della sezione residua non è più soddisfatta.",
              "Piccolo", acapo=True),
            T("t_fuoco_c", 0.1, 0.47, 1.15, "Combinazione n."), DT("dt_verfi_ic", 1.2, 0.47, 0.4, "Param.verfi_ic"),
            DT("dt_verfi_combodesc", 1.6, 0.47, 5.4, "Param.verfi_combodesc", "Piccolo", acapo=True),
            T("t_fuoco_r", 0.1, 0.67, 1.9, "Resistenza raggiunta:"),
            DT("dt_verfi_rei", 1.6, 0.67, 0.5, "Param.verfi_rei", allinea="destra"),
            T("t_fuoco_rq", 2.15, 0.67, 2.2, "minuti (richiesta R {rei})"),
            DT("dt_verfi_car", 0.1, 0.87, 6.9, "'Verifica che limita la resistenza: ' + Param.verfi_car", "Piccolo", acapo=True),
            T("t_fuoco_z", 0.1, 0.87 + 0.2, 0.9, "ascissa z ="), DT("dt_verfi_z", 0.95, 1.07, 0.55, "Param.verfi_z", allinea="destra"),
            T("t_fuoco_zu", 1.55, 1.07, 0.3, "m"),
            T("t_fuoco_sd", 1.85, 1.07, 0.4, "Ed =", "Corsivo", allinea="destra"),
            DT("dt_verfi_left", 2.3, 1.07, 0.85, "Param.verfi_left", allinea="destra"),
            T("t_fuoco_rd", 3.4, 1.07, 0.4, "Rd =", "Corsivo", allinea="destra"),
            DT("dt_verfi_right", 3.85, 1.07, 0.85, "Param.verfi_right", allinea="destra"),
            DT("dt_verfi_ver", 6.05, 1.07, 1.0, "Param.verfi_ver", "Esito", allinea="destra")))
    p.add(B(f"band{n + 4}", 0.36,
            R("r_trave", 0, 0.04, W, 0.26, riempimento="#E3E8EF", spessore=0.75),
            T("t_trave", 0.1, 0.1, 4.0, "ESITO COMPLESSIVO DELLE VERIFICHE DELLA TRAVE", "Grassetto"),
            T("t_trave_r", 3.9, 0.1, 1.3, "rapporto massimo", allinea="destra"),
            DT("dt_traveper", 5.25, 0.1, 0.75, "Param.ver_traveper", "Esito", allinea="destra"),
            DT("dt_travever", 6.05, 0.1, 1.0, "Param.ver_travever", "Esito", allinea="destra")))
    sottotitolo(p, "Reazioni vincolari (valori estremi sulle combinazioni, daN) e ritegni torsionali", "b_reaz_tit")
    riga(p, "Reazione verticale all'appoggio 1: massima / minima", "RA", "{ver_maxrapos} / {ver_maxraneg}", "daN", "b_ra")
    riga(p, "Reazione verticale all'appoggio 2: massima / minima", "RB", "{ver_maxrbpos} / {ver_maxrbneg}", "daN", "b_rb")
    riga(p, "Reazione orizzontale all'appoggio {ver_maxhab_aob}: massima / minima", "H", "{ver_maxhabpos} / {ver_maxhabneg}", "daN", "b_h")
    riga(p, "Risultante massima all'appoggio {ver_maxhab_aob} e sua inclinazione", "R", "{ver_maxrab} ({ver_maxrab_alfa}°)", "daN", "b_r")
    riga(p, "Distanza ammissibile fra i ritegni torsionali (EN 1995-1-1 §6.3.3)", "", "{ver_dista}", "m", "b_dist")
    # The heading inside the diagrams' band, so that it never stays alone at a page's foot.
    p.add(B("b_diagrammi", 6.75,
            T("t_diag", 0, 0.08, W, "Diagrammi inviluppo: azioni di progetto SLU e freccia caratteristica", "Grassetto"),
            '<disegno nome="diagrammi" x="0" y="0.35" larghezza="7.07" altezza="6.4"/>'))
    return p.xml()


def pagina_pro(nome):
    p = Pagina(nome)
    p.regione()
    titolo(p, "{cap_pro}. ELABORAZIONE AUTOMATICA DEL CALCOLO (NTC 2008 §10.2)", "b_pro_tit")
    paragrafo(p, "Il calcolo è stato eseguito con un codice di calcolo automatico. Secondo NTC 2008 §10.2 se ne "
              "riportano l'identificazione, il tipo di analisi svolta e il giudizio motivato di "
              "accettabilità dei risultati.")
    sottotitolo(p, "{cap_pro}.1. Identificazione del codice di calcolo")
    riga_testo(p, "Programma", "{prog_nome}")
    riga_testo(p, "Versione", "{prog_versione}")
    riga_testo(p, "Compilazione", "{prog_build}")
    sottotitolo(p, "{cap_pro}.2. Tipo di analisi")
    paragrafo(p, "{prog_analisi}")
    sottotitolo(p, "{cap_pro}.3. Giudizio motivato di accettabilità dei risultati", "b_pro_giud_tit")
    paragrafo(p, "{prog_equilibrio}", "b_pro_equilibrio")
    paragrafo(p, "{prog_confronto}", "b_pro_confronto")
    paragrafo(p, "{prog_giudizio}", "b_pro_giudizio")
    return p.xml()


def progetto(report, pagine, rastremata):
    corpo = [pagina_geo(f"Geo", rastremata), pagina_fis("Fis", rastremata), pagina_act("Act"),
             pagina_car("Car", rastremata), pagina_per("per"), pagina_com("com"),
             pagina_ver("ver" if rastremata else "Ver", rastremata), pagina_pro("Pro")]
    parametri = "".join(f'\n  <parametro nome="{n}" valore="{escape(v)}"/>' for n, v in (
        ("header", "Relazione di calcolo"), ("footer", "BORVAK"), ("vinsx", "—"), ("vindx", "—"),
        ("legno.kdef.val", "—"), ("ver_maxhab_aob", "—")))
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- Scritto da scripts/modelli-relazione.py -->\n'
            f'<progettoreport>{parametri}\n  {globale()}\n'
            f'  <report nome="{report}" titolo="{{header}}">\n' + "\n".join(corpo) + "\n  </report>\n</progettoreport>\n")


if __name__ == "__main__":
    cartella = Path(__file__).resolve().parent.parent / "resources" / "report"
    (cartella / "travepiana.rav").write_text(progetto("Travepiana", None, False), encoding="utf-8")
    (cartella / "traverastremata.rav").write_text(progetto("TraveRastremata", None, True), encoding="utf-8")
