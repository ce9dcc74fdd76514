<?xml version="1.0" encoding="UTF-8"?>
<!-- Our visualisation of the PIT-16A(8) declaration (reconstructed schema), built on the
     shared templates; parts and boxes follow the paper form. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns:xs="http://www.w3.org/2001/XMLSchema"
    xmlns:tns="http://crd.gov.pl/wzor/2014/12/01/PIT16A/" exclude-result-prefixes="tns xs">
  <xsl:import href="WspolneSzablonyWizualizacji_v2-0E.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:template match="tns:Deklaracja">
    <html>
      <head>
        <title>PIT-16A(8)</title>
        <xsl:call-template name="StyleWspolne"/>
      </head>
      <body>
        <h1 class="nazwa">PIT-16A DEKLARACJA O WYSOKOŚCI SKŁADKI NA UBEZPIECZENIE ZDROWOTNE, ZAPŁACONEJ I ODLICZONEJ OD KARTY PODATKOWEJ W POSZCZEGÓLNYCH MIESIĄCACH ROKU PODATKOWEGO
          <xsl:value-of select="tns:Naglowek/tns:Rok"/></h1>
        <xsl:call-template name="MiejsceICel"><xsl:with-param name="sekcja" select="'A.'"/><xsl:with-param name="tytul" select="'MIEJSCE I CEL SKŁADANIA DEKLARACJI'"/></xsl:call-template>
        <xsl:call-template name="DaneOsobDeklaracji"><xsl:with-param name="podatnik" select="'B. DANE IDENTYFIKACYJNE'"/><xsl:with-param name="malzonek" select="''"/></xsl:call-template>
        <h2 class="tytul-sekcja-blok">C. WYSOKOŚĆ SKŁADKI NA UBEZPIECZENIE ZDROWOTNE</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">10.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_10']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">11.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_11']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">12.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_12']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">13.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_13']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">14.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_14']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">15.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_15']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">16.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_16']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">17.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_17']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">18.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_18']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">19.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_19']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">20.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_20']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">21.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_21']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">22.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_22']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">23.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_23']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">24.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_24']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">25.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_25']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">26.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_26']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">27.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_27']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">28.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_28']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">29.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_29']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">30.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_30']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">31.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_31']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">32.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_32']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">33.</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_33']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">34. Część odliczonej składki zapłaconej za granicą (art. 27b ust. 1 pkt 2 ustawy o podatku dochodowym od osób fizycznych)</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_34']"/><xsl:with-param name="rodzaj" select="'kwota'"/></xsl:call-template></td></tr>
        </table>
        <h2 class="tytul-sekcja-blok">D. PODPIS PODATNIKA / OSOBY REPREZENTUJĄCEJ PODATNIKA</h2>
        <table class="normalna">
          <tr><td class="niewypelnianeopisy">35. Podpis podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_35']"/></xsl:call-template></td></tr>
          <tr><td class="niewypelnianeopisy">36. Imię i nazwisko osoby reprezentującej podatnika</td><td class="wypelniane"><xsl:call-template name="WartoscPozycji"><xsl:with-param name="pozycja" select="*[local-name()='PozycjeSzczegolowe']/*[local-name()='P_36']"/></xsl:call-template></td></tr>
        </table>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
