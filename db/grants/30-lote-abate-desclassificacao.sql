-- Disqualifying a slaughter lot is a quality decision, not the station's: operators only
-- read it, the administrators' role keeps it.
revoke insert, update, delete on kevra_pec.lote_abate_desclassificacao from kevra_user;
grant insert, update, delete on kevra_pec.lote_abate_desclassificacao to kevra_admin;
