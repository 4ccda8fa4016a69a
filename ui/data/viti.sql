-- The connector catalogue shown by the connector list ("data/101.bvtb", table "viti").
-- Indicative figures of generic self-tapping timber screws, written for this program: they
-- describe no maker's product. Before using a connector in a design, check every value
-- against the maker's European Technical Assessment (ETA).
--
-- Columns: marca, codice, descrizione; pz100 indicative price of 100 pieces (euro); modello;
-- conf (pieces per box, hundreds); tipo; sez nominal diameter (mm); lun length (mm); filetto
-- thread; finitura finish; inserto drive; testa head; Nk characteristic tensile capacity of the
-- steel (kN); Mk characteristic yield moment (N·m); Vk characteristic shear capacity of the
-- steel (kN).
CREATE TABLE viti (
  marca TEXT, codice TEXT, descrizione TEXT, pz100 REAL, modello TEXT, conf TEXT, tipo TEXT,
  sez REAL, lun INTEGER, filetto TEXT, finitura TEXT, inserto TEXT, testa TEXT,
  Nk REAL, Mk REAL, Vk REAL
);
INSERT INTO viti VALUES
('Generica','VT06080','Vite a testa svasata 6 x 80',14.50,'TS','2','Vite autoforante',6,80,'Parziale','Zincata bianca','Torx 30','Svasata con nervature',11.0,9.5,6.6),
('Generica','VT06120','Vite a testa svasata 6 x 120',19.80,'TS','1','Vite autoforante',6,120,'Parziale','Zincata bianca','Torx 30','Svasata con nervature',11.0,9.5,6.6),
('Generica','VT08100','Vite a testa svasata 8 x 100',27.40,'TS','1','Vite autoforante',8,100,'Parziale','Zincata bianca','Torx 40','Svasata con nervature',20.0,20.0,12.0),
('Generica','VT08160','Vite a testa svasata 8 x 160',39.90,'TS','1','Vite autoforante',8,160,'Parziale','Zincata bianca','Torx 40','Svasata con nervature',20.0,20.0,12.0),
('Generica','VR08240','Vite a tutto filetto 8 x 240',58.00,'TF','1','Vite a tutto filetto',8,240,'Totale','Zincata bianca','Torx 40','Cilindrica',20.0,20.0,12.0),
('Generica','VR08300','Vite a tutto filetto 8 x 300',71.50,'TF','1','Vite a tutto filetto',8,300,'Totale','Zincata bianca','Torx 40','Cilindrica',20.0,20.0,12.0),
('Generica','VF10200','Vite a testa flangiata 10 x 200',74.00,'TL','1','Vite autoforante',10,200,'Parziale','Zincata bianca','Torx 50','Flangiata',30.0,36.0,18.0),
('Generica','VF10300','Vite a testa flangiata 10 x 300',98.00,'TL','1','Vite autoforante',10,300,'Parziale','Zincata bianca','Torx 50','Flangiata',30.0,36.0,18.0),
('Generica','VR10400','Vite a tutto filetto 10 x 400',136.00,'TF','1','Vite a tutto filetto',10,400,'Totale','Zincata bianca','Torx 50','Cilindrica',30.0,36.0,18.0),
('Generica','VR12480','Vite a tutto filetto 12 x 480',214.00,'TF','1','Vite a tutto filetto',12,480,'Totale','Zincata bianca','Torx 50','Cilindrica',40.0,58.0,24.0),
('Generica','VE06060','Vite per esterni 6 x 60',21.00,'TE','2','Vite autoforante',6,60,'Parziale','Acciaio inox A2','Torx 30','Svasata',8.5,7.5,5.1),
('Generica','VE08120','Vite per esterni 8 x 120',49.00,'TE','1','Vite autoforante',8,120,'Parziale','Acciaio inox A2','Torx 40','Svasata',15.0,15.5,9.0);
